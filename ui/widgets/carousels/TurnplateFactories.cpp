/*
 * Registers a field reader for each component of the turnplate, so that a template can build the
 * carousel, its items and its input components from JSON. A reader gets a component together with
 * its JSON and writes the fields found there over the member defaults. Plain values need only the
 * JSON, while links to other objects and components are resolved through the template context.
 * Callbacks and the input components' links back to the carousel are not read here; they are set
 * at run time, the links through SetScrollView.
 */
#include <nlohmann/json.hpp>

#include "platform_api/anim/AnimationCurve.h"
#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/ui/UiFactories.h"
#include "ui/widgets/carousels/CarouselFactories.h"
#include "ui/widgets/carousels/Turnplate.h"
#include "ui/widgets/carousels/TurnplateInput.h"
#include "ui/widgets/lists/ListFieldReaders.h"

namespace ui {
namespace {

using platform::ComponentFactories;
using platform::TemplateContext;
using Json = nlohmann::json;
namespace R = list_fields;

// Shared by both item types: a MyTurnplateItem binds to the TurnItem reference, so a field added
// here is read for both.
void ReadItem(TurnItem& t, const Json& d) {
  // "type" names the component in a template, so the item kind is authored as "itemType".
  R::Integer(d, "itemType", t.type);
  R::Flag(d, "clickToCenter", t.clickToCenter);
}

}  // namespace

void RegisterTurnplateFactories() {
  ComponentFactories::RegisterType<Turnplate>(
      "Turnplate", [](Turnplate& t, const Json& d, const TemplateContext& c) {
        R::Flag(d, "isLoop", t.isLoop);
        // A script can still overwrite this value through SetInitTurnItemIndex.
        R::Integer(d, "startIndex", t.startIndex);
        R::Curve(d, "XpositionCurve", t.XpositionCurve);
        R::Curve(d, "YpositionCurve", t.YpositionCurve);
        R::Curve(d, "ScaleCurve", t.ScaleCurve);
        R::Curve(d, "DepthCurve", t.DepthCurve);
        R::Link(d, "SR", c, t.SR);
        R::Link(d, "ScrollControl", c, t.ScrollControl);
        R::Flag(d, "isControl", t.isControl);
        R::Number(d, "totalWidth", t.totalWidth);
        R::Number(d, "totalHeight", t.totalHeight);
        R::Number(d, "t2cfactor", t.t2cfactor);
        R::Number(d, "t2cB", t.t2cB);
        R::Number(d, "t2cf", t.t2cf);
        R::Number(d, "dFactor", t.dFactor);
        R::Number(d, "lerpDuration", t.lerpDuration);
        R::LinkList(d, "listTurnItems", c, t.listTurnItems);
        R::Link(d, "tabBar", c, t.tabBar);
        R::Link(d, "btnLeft", c, t.btnLeft);
        R::Link(d, "btnRight", c, t.btnRight);
        R::Number(d, "factor", t.factor);
      });
  ComponentFactories::RegisterType<TurnItem>(
      "TurnItem", [](TurnItem& t, const Json& d, const TemplateContext&) { ReadItem(t, d); });
  ComponentFactories::RegisterType<MyTurnplateItem>(
      "MyTurnplateItem", [](MyTurnplateItem& t, const Json& d, const TemplateContext& c) {
        ReadItem(t, d);
        R::Object(d, "light", c, t.light);
        R::Object(d, "gray", c, t.gray);
        R::Flag(d, "isActive", t.isActive);
      });
  ComponentFactories::RegisterType<TurnItemEvent>(
      "TurnItemEvent", [](TurnItemEvent& e, const Json& d, const TemplateContext& c) {
        // The component is an event trigger too, and the platform's reader fills that part.
        // Without this call the entries authored in the template would be lost.
        platform::ReadEventTriggerEntries(e, d, c);
        R::Number(d, "MoveMul", e.MoveMul);
        R::Flag(d, "NeedToClick", e.NeedToClick);
      });
  ComponentFactories::RegisterType<ScrollViewControl>(
      "ScrollViewControl", [](ScrollViewControl& s, const Json& d, const TemplateContext&) {
        R::Number(d, "Movingfactor", s.Movingfactor);
        R::Number(d, "MoveMul", s.MoveMul);
      });
}

}  // namespace ui
