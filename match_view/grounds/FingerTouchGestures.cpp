/*
 * Turns the frame's touches into camera moves. OnUpdate sends one finger to OneFinger and two to
 * TwoFingers, then pulls the camera back inside the area. _curState carries a gesture from frame
 * to frame and separates a tap from a pan. Both handlers rely on the look point, the spot on the
 * ground that ComputeLookPoint derives from the camera's position: a pan refreshes it, and a pinch
 * or twist orbits around it.
 */
#include "match_view/grounds/FingerTouchGestures.h"

#include <algorithm>
#include <cmath>

#include "platform_api/math/Quaternion.h"
#include "platform_api/physics/Physics.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/GraphicRaycaster.h"

namespace matchview {
namespace {

constexpr float kPi = 3.14159265358979323846f;
const float kSqrt3 = std::sqrt(3.0f);

bool Finite(platform::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(const platform::Touch& t) { return Finite(t.position) && Finite(t.deltaPosition); }

}  // namespace

void FingerTouchGestures::OnCreate() { _selfCam = GetObject().GetComponent<platform::Camera>(); }

// Looks the camera up again whenever the Ref is empty, so one added after OnCreate is still found.
platform::Camera* FingerTouchGestures::SelfCam() {
  if (_selfCam.Get() == nullptr) _selfCam = GetObject().GetComponent<platform::Camera>();
  return _selfCam.Get();
}

void FingerTouchGestures::OnEnable() {
  const platform::Screen& s = GetWorld().GetScreen();
  _screenCenter = {static_cast<float>(s.Width() / 2), static_cast<float>(s.Height() / 2), 0.0f};
  ComputeLookPoint();
  const float y = GetTransform().Position().y;
  moveFactoreByHeight = y / CameraMaxHeight;
  h = y;
}

void FingerTouchGestures::ComputeLookPoint() {
  platform::Camera* cam = SelfCam();
  if (cam == nullptr) return;
  const platform::Vector3 pos = GetTransform().Position();
  // Written as negations, so that NaN is turned away too.
  const platform::Vector3 dir = cam->ScreenPointToRay(_screenCenter).direction;
  // A ray that never comes down to the ground leaves the look point where it was.
  if (!(dir.y < 0.0f) || !(pos.y > 0.0f)) return;
  // A ray pitched 60 degrees down reaches the ground after y / sin 60 = 2y / sqrt 3; from height
  // 40 that is about 46.2. The length holds for that pitch only.
  const platform::Vector3 p = pos + dir * (2.0f * pos.y / kSqrt3);
  lookX = p.x;
  lookZ = p.z;
  cameraX = pos.x;
  cameraZ = pos.z;
}

void FingerTouchGestures::CheckOnTap(platform::SceneObject* pHit) {
  if (pHit == nullptr || !OnTapCb) return;
  const int layer = GetWorld().GetLayers().NameToLayer(kBuildingLayer);
  if (layer < 0 || pHit->Layer() != layer) return;
  OnTapCb(pHit->Name());
}

void FingerTouchGestures::OnUpdate(float) {
  platform::Camera* cam = SelfCam();
  if (cam == nullptr) return;
  const platform::Input& input = GetWorld().GetInput();
  const int count = input.TouchCount();
  // Tested only in state none, so a pan already under way goes on when the finger slides over UI.
  if (_curState == TouchState::none && count > 0 &&
      platform::UiRaycast::IsPointerOverUIObject(GetWorld(), input.GetTouch(0).position))
    return;
  for (int i = 0; i < std::min(count, 2); ++i) {
    // A NaN or infinite touch would end up in the camera's position, from which later frames
    // start.
    if (!Finite(input.GetTouch(i))) return;
  }

  if (count == 1) {
    OneFinger(input.GetTouch(0));
  } else {
    _curState = TouchState::none;
  }
  if (count == 2) TwoFingers(input.GetTouch(0), input.GetTouch(1));
  ClampToArea();
}

void FingerTouchGestures::OneFinger(const platform::Touch& kTouch) {
  switch (kTouch.ePhase) {
    case platform::TouchPhase::Began:
      _curState = TouchState::oneDown;
      break;
    case platform::TouchPhase::Moved: {
      // The slop is per frame, not a total: a finger creeping 4 pixels a frame stays in oneDown
      // and still counts as a tap.
      if (_curState != TouchState::moving && kTouch.deltaPosition.Magnitude() <= kTapSlopPixels)
        break;
      if (_curState != TouchState::moving) {
        _curState = TouchState::moving;
        // The anchor is where the slop was passed, not where the finger came down, so the pan
        // starts without a jump. This also re-anchors when one finger stays down after a pinch.
        from0 = kTouch.position;
        from = GetTransform().Position();
      }
      to0 = kTouch.position;
      // Only the camera's turn about the vertical axis steers the pan.
      const platform::Quaternion q = GetTransform().Rotation();
      // Keeping only y and w of the rotation and normalising them leaves the turn about the
      // vertical. A norm near zero has no such turn to extract, so the frame is skipped.
      const float norm = std::sqrt(q.y * q.y + q.w * q.w);
      if (!(norm > 1e-6f)) break;
      const platform::Quaternion yaw(0.0f, q.y / norm, 0.0f, q.w / norm);
      // Start minus current, so the ground follows the finger: at zero yaw, 100 pixels to the
      // right move the camera 2 units towards negative x.
      const platform::Vector3 offset{from0.x - to0.x, 0.0f, from0.y - to0.y};
      _camPos = from + (yaw * offset) * MoveSpeed;
      GetTransform().SetPosition(_camPos);
      ComputeLookPoint();
      break;
    }
    case platform::TouchPhase::Ended:
    case platform::TouchPhase::Canceled: {
      if (_curState != TouchState::oneDown) break;
      platform::Camera* cam = SelfCam();
      // The camera needs no null test here, as OnUpdate returns early without one.
      const platform::Ray ray = cam->ScreenPointToRay({kTouch.position.x, kTouch.position.y, 0});
      if (auto hit = platform::Physics::Of(GetWorld()).Raycast(ray))
        CheckOnTap(&hit->collider->GetObject());
      break;
    }
    case platform::TouchPhase::Stationary:
      break;
  }
}

void FingerTouchGestures::TwoFingers(const platform::Touch& kFirst,
                                     const platform::Touch& kSecond) {
  using platform::TouchPhase;
  if (kFirst.ePhase == TouchPhase::Began || kSecond.ePhase == TouchPhase::Began) {
    from1 = kFirst.position;
    from2 = kSecond.position;
    a = from2 - from1;
    h = GetTransform().Position().y;
  }
  if (kFirst.ePhase != TouchPhase::Moved && kSecond.ePhase != TouchPhase::Moved) return;
  _curState = TouchState::scale;
  to1 = kFirst.position;
  to2 = kSecond.position;
  b = to2 - to1;
  // Spreading the fingers lowers the camera: from 200 to 300 pixels apart at height 45, (90000 -
  // 40000) * 0.5 * 1 / 10000 = 2.5, giving 42.5. Lower down the factor shrinks and so does the
  // step.
  h = std::clamp(
      h - (b.SqrMagnitude() - a.SqrMagnitude()) * ScaleSpeed * moveFactoreByHeight / 10000.0f,
      CameraMinHeight, CameraMaxHeight);
  // atan2 keeps the camera's side of the look point at a zero x offset.
  const float angle = std::atan2(cameraZ - lookZ, cameraX - lookX) -
                      platform::SignedAngle(a, b) * kPi / 180.0f * RotateSpeed;
  // The next frame measures against this one, so height and twist add up in small steps.
  a = b;
  // The radius grows with the height, about 11.5 at 20 and 23.1 at 40, which keeps the pitch at 60
  // degrees.
  const float radius = h / 40.0f * r;
  platform::Transform& t = GetTransform();
  t.SetPosition({lookX + radius * std::cos(angle), h, lookZ + radius * std::sin(angle)});
  t.LookAt(platform::Vector3{lookX, 0.0f, lookZ});
  moveFactoreByHeight = t.Position().y / CameraMaxHeight;
  ComputeLookPoint();
}

void FingerTouchGestures::ClampToArea() {
  const platform::Vector3 was = GetTransform().Position();
  platform::Vector3 p = was;
  const float xMin = bord[0] + XX, xMax = bord[1] + XX;
  const float zMin = bord[2] + YY, zMax = bord[3] + YY;
  if (p.x < xMin) {
    // Lands 0.1 inside the border, not on it: with a minimum of -5, x = -6 becomes -4.9.
    p.x = xMin + kBorderMargin;
  } else if (p.x > xMax) {
    p.x = xMax - kBorderMargin;
  }
  if (p.z < zMin) {
    p.z = zMin + kBorderMargin;
  } else if (p.z > zMax) {
    p.z = zMax - kBorderMargin;
  }
  if (!(p == was)) GetTransform().SetPosition(p);
}

}  // namespace matchview
