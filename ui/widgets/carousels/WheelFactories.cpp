/*
 * Tells the component factories how to fill the wheel, reel, banner and slider components from a
 * template's JSON. A reader copies plain values straight from the JSON and resolves links and
 * objects through the template context. Callbacks have no template field; scripts install them
 * later through the UIHelper functions.
 */
#include "ui/widgets/carousels/WheelFactories.h"

#include <nlohmann/json.hpp>

#include "platform_api/assets/ComponentFactories.h"
#include "ui/widgets/carousels/BreakpointBar.h"
#include "ui/widgets/carousels/MatchGroupScript.h"
#include "ui/widgets/carousels/OneArmBandit.h"
#include "ui/widgets/carousels/RecruitBannerAnim.h"
#include "ui/widgets/carousels/RecruitControl.h"
#include "ui/widgets/carousels/Turntable.h"
#include "ui/widgets/lists/ListFieldReaders.h"

namespace ui {

using platform::ComponentFactories;
using platform::TemplateContext;
using Json = nlohmann::json;
namespace R = list_fields;

void RegisterWheelComponentFactories() {
  ComponentFactories::RegisterType<Turntable>(
      "Turntable", [](Turntable& t, const Json& d, const TemplateContext& c) {
        // The link is enough here: the wheel subscribes to the animation's events itself, when it
        // starts or first spins.
        R::Link(d, "animation", c, t.animation);
        R::Object(d, "touch", c, t.touch);
        R::Object(d, "light", c, t.light);
      });
  ComponentFactories::RegisterType<OneArmBandit>(
      "OneArmBandit", [](OneArmBandit& r, const Json& d, const TemplateContext&) {
        // Values only, so the context goes unused. Scripts can later change times and duration
        // through OneArmBanditSetTimes and OneArmBanditSetDuration.
        R::Integer(d, "times", r.times);
        R::Number(d, "duration", r.duration);
        R::Integer(d, "minTimes", r.minTimes);
        R::Integer(d, "maxTimes", r.maxTimes);
        R::Integer(d, "childNum", r.childNum);
      });
  ComponentFactories::RegisterType<RecruitControl>(
      "RecruitControl", [](RecruitControl& r, const Json& d, const TemplateContext& c) {
        R::Link(d, "tagScroll", c, r.tagScroll);
        R::Link(d, "recrScroll", c, r.recrScroll);
        R::Object(d, "pointBg", c, r.pointBg);
        R::Object(d, "tagItem", c, r.tagItem);
        R::Object(d, "recrItem", c, r.recrItem);
        R::Object(d, "pointItem", c, r.pointItem);
      });
  // A null reader makes the type available to templates without reading any fields, so its members
  // keep their defaults.
  ComponentFactories::RegisterType<tagButton>("tagButton", nullptr);
  ComponentFactories::RegisterType<RecruitBannerAnim>("RecruitBannerAnim", nullptr);
  ComponentFactories::RegisterType<MatchGroupScript>(
      "MatchGroupScript", [](MatchGroupScript& m, const Json& d, const TemplateContext& c) {
        R::Integer(d, "topCount", m.topCount);
        R::Link(d, "botGroup", c, m.botGroup);
      });
  ComponentFactories::RegisterType<BreakpointBar>(
      "BreakpointBar", [](BreakpointBar& b, const Json& d, const TemplateContext&) {
        // The bar's value is not a template field; SetBreakpointBarValue sets it at run time.
        R::Flag(d, "ignore", b.ignore);
      });
}

}  // namespace ui
