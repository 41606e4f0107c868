/*
 * Teaches the component factories to build the carousel widgets from JSON templates. One public
 * call registers the curve carousel with its slot type and then hands on to the turnplate's own
 * registration.
 */
#include "ui/widgets/carousels/CarouselFactories.h"

#include <nlohmann/json.hpp>

#include "platform_api/anim/AnimationCurve.h"
#include "platform_api/assets/ComponentFactories.h"
#include "ui/widgets/carousels/CurveInfiScroll.h"
#include "ui/widgets/lists/ListFieldReaders.h"

namespace ui {
namespace {

using platform::ComponentFactories;
using platform::TemplateContext;
using Json = nlohmann::json;
namespace R = list_fields;

void RegisterCurveCarousel() {
  ComponentFactories::RegisterType<CurveInfiScroll>(
      "CurveInfiScroll", [](CurveInfiScroll& s, const Json& d, const TemplateContext& c) {
        R::Flag(d, "NeedReBack", s.NeedReBack);
        R::Number(d, "Speed", s.Speed);
        R::Number(d, "Factor", s.Factor);
        R::Curve(d, "positionCurve", s.positionCurve);
        R::Curve(d, "ScaleCurve", s.ScaleCurve);
        R::Curve(d, "DepthCurve", s.DepthCurve);
        // The enum goes through an int because the reader fills integers. The int starts at the
        // current direction, so a missing field, or a value such as 2, leaves Direction as it was.
        int dir = static_cast<int>(s.Direction);
        R::Integer(d, "Direction", dir);
        if (dir == 0 || dir == 1) s.Direction = static_cast<CurveInfiScroll::ScrollDir>(dir);
        R::Number(d, "RangeValue", s.RangeValue);
        R::Integer(d, "VisibleItemCount", s.VisibleItemCount);
        R::Integer(d, "MaxItemCount", s.MaxItemCount);
        R::Number(d, "ErrorFloat", s.ErrorFloat);
        R::Object(d, "Item", c, s.Item);
        R::Object(d, "ItemParent", c, s.ItemParent);
        R::Number(d, "targetHeight", s.targetHeight);
        R::Number(d, "targetWidth", s.targetWidth);
      });
  // A slot has no template fields: its carousel binds and numbers it in SetInit, so no reader is
  // given.
  ComponentFactories::RegisterType<CurveInfiItem>("CurveInfiItem", nullptr);
}

}  // namespace

void RegisterCarouselComponentFactories() {
  RegisterCurveCarousel();
  RegisterTurnplateFactories();
}

}  // namespace ui
