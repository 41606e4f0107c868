/*
 * Feeds shadow materials with the owner's position and the light's direction. Materials are
 * gathered at creation and the light is looked up at start; each update then writes the same
 * values to every gathered material.
 */
#include "match_view/stage3d/PlayerShadow.h"

#include "match_view/stage3d/GameConfig.h"
#include "platform_api/assets/Material.h"
#include "platform_api/render/Camera.h"
#include "platform_api/render/Renderers.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/World.h"

namespace matchview {
namespace {

platform::Vector4 Vec4(const std::array<float, 4>& a) { return {a[0], a[1], a[2], a[3]}; }

}  // namespace

void PlayerShadow::OnCreate() {
  for (platform::SkinnedMeshRenderer* r :
       GetObject().GetComponentsInChildren<platform::SkinnedMeshRenderer>(true)) {
    // Empty material slots are skipped, and other shaders never receive the shadow values.
    for (const auto& m : r->Materials())
      if (m && m->Shader() == kShader) mMatList.push_back(m);
  }
}

void PlayerShadow::OnStart() {
  mCamera = platform::Camera::Main(GetWorld());
  platform::SceneObject* light = GetWorld().Find(kLight);
  // The active check happens only here; an inactive light counts as none.
  mLight = light && light->ActiveInHierarchy() ? light : nullptr;
}

void PlayerShadow::OnUpdate(float) {
  platform::SceneObject* light = mLight.Get();
  // Without a light there is no direction to project along, so the materials keep their earlier
  // values.
  if (light == nullptr) return;
  const platform::Vector4 pos(GetTransform().Position(), 0.0f);
  const platform::Vector4 dir(light->GetTransform().Forward(), 0.0f);
  for (const auto& m : mMatList) {
    m->SetVector("_WorldPos", pos);
    m->SetVector("_ShadowProjDir", dir);
    m->SetVector("_ShadowPlane", Vec4(GameConfig::ShadowPlane));
    m->SetVector("_ShadowFadeParams", Vec4(GameConfig::ShadowFadeParams));
  }
}

}  // namespace matchview
