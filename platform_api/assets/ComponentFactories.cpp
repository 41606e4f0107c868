#include "platform_api/assets/ComponentFactories.h"

#include "platform_api/render/SpriteRenderer.h"
#include "platform_api/ui/Button.h"
#include "platform_api/ui/Image.h"

namespace platform {
namespace {

std::map<std::string, ComponentFactories::Factory>& Table() {
  static std::map<std::string, ComponentFactories::Factory> table = [] {
    std::map<std::string, ComponentFactories::Factory> t;
    auto reg = [&t]<class T>(const char* name, std::function<void(T&, const nlohmann::json&, const TemplateContext&)> read) {
      t[name] = [read](SceneObject& o, const nlohmann::json& d, const TemplateContext& c) -> Component* {
        T* p = o.AddComponent<T>();
        read(*p, d, c);
        return p;
      };
    };
    reg.operator()<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& r, const nlohmann::json& d, const TemplateContext& c) {
      r.SetSprite(c.GetAsset<Sprite>(d, "sprite"));
    });
    reg.operator()<Image>("Image", [](Image& i, const nlohmann::json& d, const TemplateContext& c) {
      i.SetSprite(c.GetAsset<Sprite>(d, "sprite"));
    });
    reg.operator()<Button>("Button", [](Button& b, const nlohmann::json& d, const TemplateContext&) {
      if (auto it = d.find("interactable"); it != d.end() && it->is_boolean()) b.SetInteractable(it->get<bool>());
    });
    return t;
  }();
  return table;
}

}  // namespace

void ComponentFactories::Register(const std::string& strTypeName, Factory factory) {
  if (factory) Table()[strTypeName] = std::move(factory);
}

bool ComponentFactories::Has(const std::string& strTypeName) { return Table().count(strTypeName) != 0; }

Component* ComponentFactories::Create(const std::string& strTypeName, SceneObject& kObject,
                                      const nlohmann::json& kData, const TemplateContext& kContext) {
  auto it = Table().find(strTypeName);
  return it == Table().end() ? nullptr : it->second(kObject, kData, kContext);
}

}  // namespace platform
