#include "ui/tween/TweenFactories.h"

#include <string>

#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/log/Console.h"
#include "ui/tween/AnimCurveTarget.h"
#include "ui/tween/ImageWaveSupport.h"
#include "ui/tween/TweenForPop.h"
#include "ui/tween/TweenHelper.h"
#include "ui/tween/YoYoScale.h"

namespace ui {
namespace {

using platform::ComponentFactories;
using platform::TemplateContext;
using Json = nlohmann::json;

void Warn(const TemplateContext& c, const char* type, const std::string& what) {
  platform::Console::LogWarning(std::string(type) + " in " + c.TemplateName() + ": " + what);
}

void ReadNumber(const Json& d, const char* key, float& out, const TemplateContext& c,
                const char* type) {
  auto it = d.find(key);
  if (it == d.end()) return;
  if (it->is_number()) {
    out = it->get<float>();
  } else {
    Warn(c, type, std::string(key) + " is not a number");
  }
}

}  // namespace

void RegisterTweenComponentFactories() {
  ComponentFactories::RegisterType<TweenHelper>(
      "TweenHelper", [](TweenHelper& h, const Json& d, const TemplateContext& c) {
        ReadNumber(d, "noticeProtectTime", h.noticeProtectTime, c, "TweenHelper");
      });
  ComponentFactories::RegisterType<YoYoScale>(
      "YoYoScale", [](YoYoScale& y, const Json& d, const TemplateContext& c) {
        ReadNumber(d, "bigPercent", y.bigPercent, c, "YoYoScale");
        ReadNumber(d, "duration", y.duration, c, "YoYoScale");
      });
  ComponentFactories::RegisterType<TweenForPop>("TweenForPop", nullptr);
  ComponentFactories::RegisterType<ImageWaveSupport>("ImageWaveSupport", nullptr);
  ComponentFactories::RegisterType<AnimCurveTarget>(
      "AnimCurveTarget", [](AnimCurveTarget& a, const Json& d, const TemplateContext& c) {
        auto it = d.find("Curve");
        if (it == d.end()) return;
        std::string error;
        if (auto curve = platform::AnimationCurve::FromJson(*it, &error)) {
          a.Curve = std::move(*curve);
        } else {
          Warn(c, "AnimCurveTarget", "Curve: " + error);
        }
      });
}

}  // namespace ui
