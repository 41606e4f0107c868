/*
 * Each late update the target is projected with the main camera and back out with the UI camera.
 * Both lookups are cached in Refs and redone when the cached one is unusable.
 */
#include "match_view/grounds/Follow3DObject.h"

#include "platform_api/scene/World.h"

namespace matchview {

platform::Camera* Follow3DObject::MainCamera() {
  platform::Camera* cached = _mainCam.Get();
  // A disabled camera counts as missing, so a switch to another main camera is followed on the
  // next call.
  if (cached != nullptr && cached->IsActiveAndEnabled()) return cached;
  _mainCam = platform::Camera::Main(GetWorld());
  return _mainCam.Get();
}

platform::Camera* Follow3DObject::UICamera() {
  // Kept even while disabled; the tag search repeats on each call until a camera turns up.
  if (platform::Camera* c = m_Camera.Get()) return c;
  platform::SceneObject* tagged = GetWorld().FindWithTag(kUICameraTag);
  m_Camera = tagged != nullptr ? tagged->GetComponent<platform::Camera>() : nullptr;
  return m_Camera.Get();
}

void Follow3DObject::OnStart() { UICamera(); }

void Follow3DObject::OnLateUpdate(float) {
  platform::SceneObject* target = m_Target.Get();
  if (target == nullptr) return;
  platform::Camera* main = MainCamera();
  platform::Camera* ui = UICamera();
  if (main == nullptr || ui == nullptr) return;
  m_ScreenPos = main->WorldToScreenPoint(target->GetTransform().Position() + m_Offset);
  GetTransform().SetPosition(ui->ScreenToWorldPoint(m_ScreenPos));
}

}  // namespace matchview
