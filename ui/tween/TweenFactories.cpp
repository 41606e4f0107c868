/*
 * Turns the JSON of a template into fields of the tween components.
 * RegisterTweenComponentFactories hands ComponentFactories one reader per type name, and each
 * reader fills a component from its JSON object. Readers check a value's type before converting it
 * and report problems through Warn, so a bad field costs a log line and not the whole template.
 * Objects named in the JSON are looked up through the TemplateContext.
 */
#include "ui/tween/TweenFactories.h"

#include <string>

#include "app/log/AppLog.h"
#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/RectTransform.h"
#include "ui/tween/AnimCurveTarget.h"
#include "ui/tween/ImageWaveSupport.h"
#include "ui/tween/TweenForPop.h"
#include "ui/tween/TweenHelper.h"
#include "ui/tween/UIMoveAnimation.h"
#include "ui/tween/YoYoScale.h"

namespace ui {
namespace {

using platform::ComponentFactories;
using platform::TemplateContext;
using Json = nlohmann::json;

void Warn(const TemplateContext& c, const char* type, const std::string& what) {
  app::applog::Warning(std::string(type) + " in " + c.TemplateName() + ": " + what);
}

// Leaves out untouched unless the key holds a number, so the member's initial value acts as the
// default. A missing key is silent, while "duration": "1" is a string and gives a warning.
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

// Appends one item per list node, even when parts of the node were rejected, so itemInfos keeps
// the length and order of the list. A node that is not an object also gives a default item,
// because find then returns end().
void ReadMoveItems(UIMoveAnimation& m, const Json& items, const TemplateContext& c) {
  const char* type = "UIMoveAnimation";
  if (!items.is_array()) {
    Warn(c, type, "itemInfos is not a list");
    return;
  }
  for (const Json& node : items) {
    UIMoveAnimation::MoveItemInfo item;
    if (auto it = node.find("rectTransform"); it != node.end()) {
      // The object's components may be made after this one: linked by object.
      if (platform::SceneObject* o = c.GetObject(*it)) {
        item.rectTransform.SetObject(o);
      } else {
        Warn(c, type, "rectTransform " + it->dump() + " names no object");
      }
    }
    if (auto it = node.find("startPos"); it != node.end()) {
      if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        item.startPos = {(*it)[0].get<float>(), (*it)[1].get<float>()};
      } else {
        Warn(c, type, "startPos is not [x, y]");
      }
    }
    if (auto it = node.find("graphics"); it != node.end() && it->is_array()) {
      for (const Json& g : *it) {
        platform::SceneObject* o = c.GetObject(g);
        // Only the bad entry is dropped; the graphics after it are still linked.
        if (o == nullptr) {
          Warn(c, type, "graphics entry " + g.dump() + " names no object");
          continue;
        }
        // The reference is created in the list first and then linked in place.
        item.graphics.emplace_back();
        item.graphics.back().SetObject(o);
      }
    }
    m.itemInfos.push_back(std::move(item));
  }
}

}  // namespace

// Has to run before templates that use these type names are built.
void RegisterTweenComponentFactories() {
  ComponentFactories::RegisterType<UIMoveAnimation>(
      "UIMoveAnimation", [](UIMoveAnimation& m, const Json& d, const TemplateContext& c) {
        const char* type = "UIMoveAnimation";
        if (auto it = d.find("playMode"); it != d.end()) {
          // The integer test comes first because get<int>() throws on a string or a list. 1 is
          // accepted, while 1.0 counts as a float and 3 is out of range, so both give the warning.
          if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() <= 2) {
            m.playMode = static_cast<UIMoveAnimation::PlayMode>(it->get<int>());
          } else {
            Warn(c, type, "playMode is not 0, 1 or 2");
          }
        }
        if (auto it = d.find("fade"); it != d.end()) {
          if (it->is_boolean()) {
            m.fade = it->get<bool>();
          } else {
            Warn(c, type, "fade is not true or false");
          }
        }
        ReadNumber(d, "duration", m.duration, c, type);
        ReadNumber(d, "delay", m.delay, c, type);
        ReadNumber(d, "fadeDelay", m.fadeDelay, c, type);
        if (auto it = d.find("itemInfos"); it != d.end()) ReadMoveItems(m, *it, c);
      });
  ComponentFactories::RegisterType<TweenHelper>(
      "TweenHelper", [](TweenHelper& h, const Json& d, const TemplateContext& c) {
        ReadNumber(d, "noticeProtectTime", h.noticeProtectTime, c, "TweenHelper");
      });
  ComponentFactories::RegisterType<YoYoScale>(
      "YoYoScale", [](YoYoScale& y, const Json& d, const TemplateContext& c) {
        ReadNumber(d, "bigPercent", y.bigPercent, c, "YoYoScale");
        ReadNumber(d, "duration", y.duration, c, "YoYoScale");
      });
  // A null reader marks a type that takes no fields from the template.
  ComponentFactories::RegisterType<TweenForPop>("TweenForPop", nullptr);
  ComponentFactories::RegisterType<ImageWaveSupport>("ImageWaveSupport", nullptr);
  ComponentFactories::RegisterType<AnimCurveTarget>(
      "AnimCurveTarget", [](AnimCurveTarget& a, const Json& d, const TemplateContext& c) {
        auto it = d.find("Curve");
        if (it == d.end()) return;
        std::string error;
        // A failed parse gives an empty optional and its reason in error, and the linear default
        // curve stays.
        if (auto curve = platform::AnimationCurve::FromJson(*it, &error)) {
          a.Curve = std::move(*curve);
        } else {
          Warn(c, "AnimCurveTarget", "Curve: " + error);
        }
      });
}

}  // namespace ui
