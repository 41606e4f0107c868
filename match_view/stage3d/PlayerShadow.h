// The planar shadow of a footballer: every frame it hands the materials of its skinned meshes
// that use the shadow shader the footballer's position, the light's direction (the scene object
// "lightPosition") and the stage's shadow plane and fade values.
#pragma once

#include <memory>
#include <vector>

#include "platform_api/core/Object.h"
#include "platform_api/scene/Component.h"

namespace platform {
class Camera;
class Material;
class SceneObject;
}  // namespace platform

namespace matchview {

class PlayerShadow : public platform::Component {
 public:
  static constexpr const char* kShader = "Custom/PlayerShadow";
  static constexpr const char* kLight = "lightPosition";

  platform::Ref<platform::Camera> mCamera;
  platform::Ref<platform::SceneObject> mLight;
  std::vector<std::shared_ptr<platform::Material>> mMatList;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate(float dt) override;
};

}  // namespace matchview
