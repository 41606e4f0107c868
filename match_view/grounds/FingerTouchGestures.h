// The grounds' touch camera, on the camera object: one finger pans over the lawn, two fingers
// pinch the height between 20 and 45 and twist to orbit around the ground point the camera looks
// at, a tap on a collider of the layer "targetBuilding" reports the building's name, and the
// camera is kept inside the rectangle bord (x min, x max, z min, z max, shifted by XX and YY).
// A first finger that comes down over UI ignores the whole frame.
#pragma once

#include <functional>
#include <string>

#include "platform_api/core/Object.h"
#include "platform_api/input/Input.h"
#include "platform_api/math/Vector.h"
#include "platform_api/render/Camera.h"
#include "platform_api/scene/Component.h"
#include "platform_api/scene/SceneObject.h"

namespace matchview {

class FingerTouchGestures : public platform::Component {
 public:
  using VoidDelegate = std::function<void(const std::string& strBuildingName)>;
  enum class TouchState : int { none = 0, oneDown = 1, moving = 2, scale = 3 };

  static constexpr const char* kBuildingLayer = "targetBuilding";
  static constexpr float CameraMaxHeight = 45.0f;
  static constexpr float CameraMinHeight = 20.0f;
  static constexpr float kTapSlopPixels = 5.0f;  // a larger move in one frame starts a pan
  static constexpr float kBorderMargin = 0.1f;

  VoidDelegate OnTapCb;
  float MoveSpeed = 0.02f;  // pan distance per screen pixel
  float ScaleSpeed = 0.5f;
  float RotateSpeed = 1.0f;
  float bord[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float XX = 0.0f;
  float YY = 0.0f;
  float moveFactoreByHeight = 1.0f;  // camera height / 45
  // Horizontal distance from the look point at height 40 (40/sqrt 3: pitched 60 degrees down).
  float r = 23.094011f;

  TouchState State() const { return _curState; }
  float LookX() const { return lookX; }
  float LookZ() const { return lookZ; }
  float PinchHeight() const { return h; }

  // Reports the object's name when it is on the layer "targetBuilding" and a callback is set.
  void CheckOnTap(platform::SceneObject* pHit);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate(float fDeltaTime) override;

 private:
  platform::Camera* SelfCam();
  void OneFinger(const platform::Touch& kTouch);
  void TwoFingers(const platform::Touch& kFirst, const platform::Touch& kSecond);
  void ClampToArea();
  // Follows the ray through the screen centre down to the ground.
  void ComputeLookPoint();

  platform::Vector3 _screenCenter{};
  platform::Ref<platform::Camera> _selfCam;
  platform::Vector3 _camPos{};
  TouchState _curState = TouchState::none;
  platform::Vector3 from{};
  platform::Vector2 from0{}, from1{}, from2{};
  platform::Vector2 to0{}, to1{}, to2{};
  platform::Vector2 a{}, b{};
  float lookX = 0.0f, lookZ = 0.0f;
  float cameraX = 0.0f, cameraZ = 0.0f;
  float h = 0.0f;
};

}  // namespace matchview
