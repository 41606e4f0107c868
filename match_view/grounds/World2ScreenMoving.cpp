/*
 * Projects a fixed world point into the canvas each late update, staying at zero scale until both
 * the camera and the canvas are known.
 */
#include "match_view/grounds/World2ScreenMoving.h"

#include "app/core/AppFacade.h"
#include "app/script/LuaHelper.h"
#include "platform_api/scene/SceneObject.h"

namespace matchview {

void World2ScreenMoving::SetWorldObj(platform::Camera* pCamera, platform::Vector3 worldPos) {
  watchCamera = pCamera;
  TargetWorldPos = worldPos;
}

// Applies on every enable, so a reused element doesn't flash at its old place before the next late
// update.
void World2ScreenMoving::OnEnable() { GetTransform().SetLocalScale(platform::Vector3::Zero()); }

void World2ScreenMoving::OnStart() {
  platform::SceneObject* root = app::AppFacade::Instance().AppGameMgr();
  platform::SceneObject* uiRoot = root != nullptr ? root->FindChild(kUIRootName) : nullptr;
  // Looked up once; if the root or canvas is missing at start, the element stays hidden unless
  // canvas is set from outside.
  canvas = uiRoot != nullptr ? uiRoot->GetComponent<platform::Canvas>() : nullptr;
}

void World2ScreenMoving::OnLateUpdate(float) {
  platform::Camera* cam = watchCamera.Get();
  platform::Canvas* c = canvas.Get();
  if (cam == nullptr || c == nullptr) return;
  platform::Transform& t = GetTransform();
  t.SetLocalScale(platform::Vector3::One());
  t.SetLocalPosition(
      app::LuaHelper::ScreenPointToLocalPos(c, cam->WorldToScreenPoint(TargetWorldPos)));
}

}  // namespace matchview
