#include "platform_api/assets/ComponentFactories.h"

#include "platform_api/anim/Animator.h"
#include "platform_api/physics/Physics.h"
#include "platform_api/render/Camera.h"
#include "platform_api/render/SpriteRenderer.h"
#include "platform_api/tween/TweenAnimation.h"
#include "platform_api/ui/Button.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/CanvasScaler.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Text.h"

namespace platform {
namespace {

// A number field, or the fallback when it is missing or no number.
float Number(const nlohmann::json& d, const char* key, float fallback) {
  auto it = d.find(key);
  return it != d.end() && it->is_number() ? it->get<float>() : fallback;
}

// A [x, y] field; the fallback when it is missing or malformed.
Vector2 Vec2(const nlohmann::json& d, const char* key, Vector2 fallback) {
  auto it = d.find(key);
  if (it == d.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
      !(*it)[1].is_number()) {
    return fallback;
  }
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

Vector3 Vec3(const nlohmann::json& d, const char* key, Vector3 fallback) {
  auto it = d.find(key);
  if (it == d.end() || !it->is_array() || it->size() != 3) return fallback;
  for (const auto& v : *it) {
    if (!v.is_number()) return fallback;
  }
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

std::map<std::string, ComponentFactories::Factory>& Table() {
  static std::map<std::string, ComponentFactories::Factory> table = [] {
    std::map<std::string, ComponentFactories::Factory> t;
    auto reg = [&t]<class T>(
                   const char* name,
                   std::function<void(T&, const nlohmann::json&, const TemplateContext&)> read) {
      t[name] = [read](SceneObject& o, const nlohmann::json& d,
                       const TemplateContext& c) -> Component* {
        T* p = o.AddComponent<T>();
        read(*p, d, c);
        return p;
      };
    };
    reg.operator()<SpriteRenderer>(
        "SpriteRenderer", [](SpriteRenderer& r, const nlohmann::json& d, const TemplateContext& c) {
          r.SetSprite(c.GetAsset<Sprite>(d, "sprite"));
        });
    reg.operator()<Animator>("Animator",
                             [](Animator& a, const nlohmann::json& d, const TemplateContext&) {
                               a.SetSpeed(Number(d, "speed", 1.0f));
                               a.ClearCallLog();
                             });
    reg.operator()<Image>("Image", [](Image& i, const nlohmann::json& d, const TemplateContext& c) {
      i.SetSprite(c.GetAsset<Sprite>(d, "sprite"));
      if (auto it = d.find("fillAmount"); it != d.end() && it->is_number())
        i.fillAmount = it->get<float>();
    });
    reg.operator()<Text>("Text", [](Text& t, const nlohmann::json& d, const TemplateContext&) {
      if (auto it = d.find("text"); it != d.end() && it->is_string())
        t.SetText(it->get<std::string>());
      if (auto it = d.find("fontSize"); it != d.end() && it->is_number_integer())
        t.fontSize = it->get<int>();
    });
    reg.operator()<CanvasScaler>(
        "CanvasScaler", [](CanvasScaler& cs, const nlohmann::json& d, const TemplateContext&) {
          cs.referenceResolution = Vec2(d, "referenceResolution", cs.referenceResolution);
        });
    reg.operator()<Button>(
        "Button", [](Button& b, const nlohmann::json& d, const TemplateContext&) {
          if (auto it = d.find("interactable"); it != d.end() && it->is_boolean())
            b.SetInteractable(it->get<bool>());
        });
    reg.operator()<RectTransform>(
        "RectTransform", [](RectTransform& r, const nlohmann::json& d, const TemplateContext&) {
          r.SetAnchorMin(Vec2(d, "anchorMin", r.AnchorMin()));
          r.SetAnchorMax(Vec2(d, "anchorMax", r.AnchorMax()));
          r.SetPivot(Vec2(d, "pivot", r.Pivot()));
          r.SetSizeDelta(Vec2(d, "sizeDelta", r.SizeDelta()));
          if (d.contains("anchoredPosition"))
            r.SetAnchoredPosition(Vec2(d, "anchoredPosition", {}));
        });
    reg.operator()<Canvas>("Canvas",
                           [](Canvas& c, const nlohmann::json& d, const TemplateContext& ctx) {
                             const int mode = static_cast<int>(Number(d, "renderMode", 0));
                             if (mode >= 0 && mode <= 2)
                               c.renderMode = static_cast<CanvasRenderMode>(mode);
                             if (auto it = d.find("worldCamera"); it != d.end()) {
                               if (SceneObject* o = ctx.GetObject(*it))
                                 c.SetWorldCamera(o->GetComponent<Camera>());
                             }
                           });
    reg.operator()<Camera>(
        "Camera", [](Camera& c, const nlohmann::json& d, const TemplateContext&) {
          c.fieldOfView = Number(d, "fieldOfView", c.fieldOfView);
          c.nearClipPlane = Number(d, "nearClipPlane", c.nearClipPlane);
          c.farClipPlane = Number(d, "farClipPlane", c.farClipPlane);
          c.orthographicSize = Number(d, "orthographicSize", c.orthographicSize);
          if (auto it = d.find("orthographic"); it != d.end() && it->is_boolean())
            c.orthographic = it->get<bool>();
        });
    reg.operator()<BoxCollider>(
        "BoxCollider", [](BoxCollider& b, const nlohmann::json& d, const TemplateContext&) {
          b.center = Vec3(d, "center", b.center);
          b.size = Vec3(d, "size", b.size);
        });
    reg.operator()<SphereCollider>(
        "SphereCollider", [](SphereCollider& s, const nlohmann::json& d, const TemplateContext&) {
          s.center = Vec3(d, "center", s.center);
          s.radius = Number(d, "radius", s.radius);
        });
    reg.operator()<TweenAnimation>("TweenAnimation", &TweenAnimation::ReadFields);
    return t;
  }();
  return table;
}

}  // namespace

void ComponentFactories::Register(const std::string& strTypeName, Factory factory) {
  if (factory) Table()[strTypeName] = std::move(factory);
}

bool ComponentFactories::Has(const std::string& strTypeName) {
  return Table().count(strTypeName) != 0;
}

Component* ComponentFactories::Create(const std::string& strTypeName, SceneObject& kObject,
                                      const nlohmann::json& kData,
                                      const TemplateContext& kContext) {
  auto it = Table().find(strTypeName);
  return it == Table().end() ? nullptr : it->second(kObject, kData, kContext);
}

}  // namespace platform
