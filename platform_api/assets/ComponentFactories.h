// Components made from templates and scenes by registered type name. A template writes a
// component as {"type": "Image", ...fields}; the factory registered under "Image" adds the
// component to the new object and reads its fields. Fields may refer to an asset,
// {"$asset": "UI/Atlas/Common/btn", "type": "Sprite"} (resolved when the template is loaded), or
// to an object of the same template or scene, {"$object": "Panel/Title"} (a path from the
// template's root object, "" for the root itself; in a scene the path starts with a root
// object's name). Built in: "SpriteRenderer" {"sprite"}, "RectTransform" {"anchorMin",
// "anchorMax", "pivot", "sizeDelta", "anchoredPosition": [x, y]} (configures the rectangle a
// graphic brought along), "Camera" {"fieldOfView", "nearClipPlane", "farClipPlane", "orthographic",
// "orthographicSize"}, "BoxCollider" {"center", "size": [x, y, z]}, "SphereCollider" {"center",
// "radius"}, "Animator" {"speed"}, "TweenAnimation" (tween/TweenAnimation.h), and the UI controls,
// layout components and renderers of platform_api/ui/UiFactories.h.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform_api/assets/Asset.h"
#include "platform_api/scene/SceneObject.h"

namespace platform {

// What a factory can ask about the template it builds from.
class TemplateContext {
 public:
  virtual ~TemplateContext() = default;
  // The asset a reference node names, or null (not a reference, or not found at load time).
  virtual std::shared_ptr<Asset> GetAsset(const nlohmann::json& node) const = 0;
  // The object a reference node names in the instance being built, or null.
  virtual SceneObject* GetObject(const nlohmann::json& node) const = 0;
  virtual const std::string& TemplateName() const = 0;

  template <class T>
  std::shared_ptr<T> GetAsset(const nlohmann::json& fields, const char* key) const {
    auto it = fields.find(key);
    return it == fields.end() ? nullptr : AssetAs<T>(GetAsset(*it));
  }
};

class ComponentFactories {
 public:
  using Factory = std::function<Component*(SceneObject& kObject, const nlohmann::json& kData,
                                           const TemplateContext& kContext)>;

  // Adds or replaces the factory of a type name.
  static void Register(const std::string& strTypeName, Factory factory);
  static bool Has(const std::string& strTypeName);
  // The new component, or null when no factory has that name.
  static Component* Create(const std::string& strTypeName, SceneObject& kObject,
                           const nlohmann::json& kData, const TemplateContext& kContext);

  // Registers a factory that adds T and hands it its fields.
  template <class T>
  static void RegisterType(
      const std::string& strTypeName,
      std::function<void(T&, const nlohmann::json&, const TemplateContext&)> read) {
    Register(
        strTypeName,
        [read](SceneObject& o, const nlohmann::json& d, const TemplateContext& c) -> Component* {
          T* t = o.AddComponent<T>();
          if (read) read(*t, d, c);
          return t;
        });
  }
};

}  // namespace platform
