#include "ui/graphics/FullScreen.h"

#include "app/config/AppConst.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/World.h"

namespace ui {

void FullScreen::OnCreate() {
  platform::SceneObject* root = GetWorld().Find("GameMain/UIRoot");
  rtUIRoot = root != nullptr ? root->GetComponent<platform::RectTransform>() : nullptr;
  v2XCenter = {0, 65};
}

void FullScreen::OnStart() {
  if (!app::AppConst::IsIphoneX) return;
  if (auto* rt = GetObject().GetComponent<platform::RectTransform>())
    rt->SetAnchoredPosition(v2XCenter);
  GetTransform().SetLocalScale({_v2XScale.x, _v2XScale.y, 0.0f});
}

}  // namespace ui
