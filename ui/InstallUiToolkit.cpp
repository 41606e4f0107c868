/*
 * Connects the toolkit to the platform in one call: the script binder is added first, then the
 * factory groups of the neighbouring modules are registered, and last a ReviewReplacer reader
 * defined in place.
 */
#include "ui/InstallUiToolkit.h"

#include "app/script/ScriptApi.h"
#include "platform_api/assets/ComponentFactories.h"
#include "ui/binding/BindingFactories.h"
#include "ui/graphics/GraphicsFactories.h"
#include "ui/images/AsyncImageDownload.h"
#include "ui/images/HeadIconGenerator.h"
#include "ui/script_api/ScriptApi.h"
#include "ui/tween/TweenFactories.h"
#include "ui/widgets/carousels/CarouselFactories.h"
#include "ui/widgets/carousels/WheelFactories.h"
#include "ui/widgets/lists/ListFactories.h"

namespace ui {

void InstallUiToolkit() {
  app::AddScriptBinder(&BindUIHelper);
  RegisterTweenComponentFactories();
  RegisterGraphicsComponentFactories();
  HeadIconGenerator::InstallHooks();
  RegisterListComponentFactories();
  RegisterBindingComponentFactories();
  RegisterCarouselComponentFactories();
  RegisterWheelComponentFactories();
  platform::ComponentFactories::RegisterType<ReviewReplacer>(
      "ReviewReplacer",
      [](ReviewReplacer& r, const nlohmann::json& d, const platform::TemplateContext& c) {
        // A missing or non-string strRep leaves the component's own value untouched.
        if (auto it = d.find("strRep"); it != d.end() && it->is_string())
          r.strRep = it->get<std::string>();
        // Assigned without a presence check, so the lookup's result replaces spRep whatever the
        // template holds.
        r.spRep = c.GetAsset<platform::Sprite>(d, "spRep");
      });
}

}  // namespace ui
