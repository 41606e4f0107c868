/*
 * Creates components on scene objects from JSON data, using one table of factories keyed by type
 * name. Most factories add a component and then let a reader fill it in. Numbers and vectors that
 * are missing or malformed fall back to a default instead of failing the component. Create looks
 * up the factory and runs it, and Register adds or replaces one.
 */
#include "platform_api/assets/ComponentFactories.h"

#include "platform_api/anim/Animator.h"
#include "platform_api/physics/Physics.h"
#include "platform_api/render/Camera.h"
#include "platform_api/render/SpriteRenderer.h"
#include "platform_api/tween/TweenAnimation.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/UiFactories.h"

namespace platform {
namespace {

// A number field, or the fallback when it is missing or no number.
float Number(const nlohmann::json& d, const char* key, float fallback) {
  // On data that is not an object, find gives end(), so that case yields the fallback too.
  auto it = d.find(key);
  return it != d.end() && it->is_number() ? it->get<float>() : fallback;
}

// A [x, y] field; the fallback when it is missing or malformed.
Vector2 Vec2(const nlohmann::json& d, const char* key, Vector2 fallback) {
  auto it = d.find(key);
  // The size is tested before the elements are indexed, since reading past the end of a const
  // array is undefined.
  if (it == d.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
      !(*it)[1].is_number()) {
    return fallback;
  }
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// Takes all three numbers or none: [1, 2] and [1, 2, "x"] both give the whole fallback, never a
// mix of the two.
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
    // Wraps a reader for component type T into a factory. T cannot be deduced from a lambda passed
    // as std::function, so the calls below name it through operator().
    auto reg = [&t]<class T>(
                   const char* name,
                   std::function<void(T&, const nlohmann::json&, const TemplateContext&)> read) {
      t[name] = [read](SceneObject& o, const nlohmann::json& d,
                       const TemplateContext& c) -> Component* {
        // The component is attached before its fields are read, so the reader works on one that
        // already belongs to the object.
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
                             [](Animator& a, const nlohmann::json& d, const TemplateContext& c) {
                               a.SetSpeed(Number(d, "speed", 1.0f));
                               a.SetController(c.GetAsset<AnimatorController>(d, "controller"));
                               // Comes after both setters, so nothing they may have logged is left
                               // when the component is handed over.
                               a.ClearCallLog();
                             });
    // Bypasses reg, which would add a component each time instead of reusing one already on the
    // object.
    t["RectTransform"] = [](SceneObject& o, const nlohmann::json& d,
                            const TemplateContext&) -> Component* {
      // A graphic added before it brought its rectangle along: configure that one.
      RectTransform& r = *o.GetOrAddComponent<RectTransform>();
      {
        // The current value is the fallback here and in the next three lines, so data that names
        // only some fields leaves the others as they were.
        r.SetAnchorMin(Vec2(d, "anchorMin", r.AnchorMin()));
        r.SetAnchorMax(Vec2(d, "anchorMax", r.AnchorMax()));
        r.SetPivot(Vec2(d, "pivot", r.Pivot()));
        r.SetSizeDelta(Vec2(d, "sizeDelta", r.SizeDelta()));
        // Without this field the position is left alone. A malformed one sets a default Vector2,
        // not the current position.
        if (d.contains("anchoredPosition")) r.SetAnchoredPosition(Vec2(d, "anchoredPosition", {}));
      }
      return &r;
    };
    reg.operator()<Camera>(
        "Camera", [](Camera& c, const nlohmann::json& d, const TemplateContext&) {
          // The camera's own initial values serve as fallbacks, so an empty object leaves it as
          // constructed.
          c.fieldOfView = Number(d, "fieldOfView", c.fieldOfView);
          c.nearClipPlane = Number(d, "nearClipPlane", c.nearClipPlane);
          c.farClipPlane = Number(d, "farClipPlane", c.farClipPlane);
          c.orthographicSize = Number(d, "orthographicSize", c.orthographicSize);
          // Only a JSON true or false counts; 1 or "true" leaves the setting unchanged.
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
    // Gets the unfinished map directly. Going through Register would enter Table() again while its
    // static is still being initialised, which is undefined.
    AddUiControlFactories(t);
    return t;
  }();
  return table;
}

}  // namespace

void ComponentFactories::Register(const std::string& strTypeName, Factory factory) {
  // An empty factory is ignored, because Create calls what it finds without testing it. A name
  // already in the table gets the new factory.
  if (factory) Table()[strTypeName] = std::move(factory);
}

bool ComponentFactories::Has(const std::string& strTypeName) {
  return Table().count(strTypeName) != 0;
}

Component* ComponentFactories::Create(const std::string& strTypeName, SceneObject& kObject,
                                      const nlohmann::json& kData,
                                      const TemplateContext& kContext) {
  // An unknown name returns null before kObject is touched.
  auto it = Table().find(strTypeName);
  return it == Table().end() ? nullptr : it->second(kObject, kData, kContext);
}

}  // namespace platform
