// Pins a UI element to a moving world object: every frame (late, after cameras and tweens have
// moved) the target's position plus m_Offset is taken to the screen through the main camera,
// and the element is put where the UI camera (the camera of the object tagged "UICamera") sees
// that screen point. Nothing moves while the target or either camera is missing.
#pragma once

#include "platform_api/core/Object.h"
#include "platform_api/math/Vector.h"
#include "platform_api/render/Camera.h"
#include "platform_api/scene/Component.h"
#include "platform_api/scene/SceneObject.h"

namespace matchview {

class Follow3DObject : public platform::Component {
 public:
  static constexpr const char* kUICameraTag = "UICamera";

  // The followed world object (null when none or destroyed).
  platform::SceneObject* Target() const { return m_Target.Get(); }
  void SetTarget(platform::SceneObject* pTarget) { m_Target = pTarget; }

  platform::Vector3 m_Offset{0.0f, 1.0f, 0.0f};
  // The target's last screen point (z: its distance in front of the main camera).
  platform::Vector3 m_ScreenPos{};

 protected:
  void OnStart() override;
  void OnLateUpdate(float fDeltaTime) override;

 private:
  platform::Camera* MainCamera();
  platform::Camera* UICamera();

  platform::Ref<platform::Camera> _mainCam;
  platform::Ref<platform::SceneObject> m_Target;
  platform::Ref<platform::Camera> m_Camera;
};

}  // namespace matchview
