// The 3D stage's match camera: from the side of the pitch it follows the ball at a fixed height,
// turning with the ball's position and the attacking side so the ball sits at 40 % (or 60 %) of
// the screen width; fixed poses in a shoot-out; the penalty spot at a far-side corner.
#pragma once

#include "platform_api/core/Object.h"
#include "platform_api/math/Ray.h"
#include "platform_api/scene/Component.h"

namespace platform {
class Camera;
}

namespace matchview {

class CameraController : public platform::Component {
 public:
  static constexpr float _COURTMID_X = 55.0f;
  static constexpr float _COURTMID_Z = 37.5f;
  static constexpr float _LENGTH_X = 110.0f;
  static constexpr float _LENGTH_Z = 75.0f;

  float ratioInScreenX = 0.4f;
  float ratioInScreenY = 0.5f;
  platform::Ref<platform::Camera> camera;
  platform::Ref<platform::SceneObject> transTarget;
  float moveSmoothTime = 0.01f;
  float _rotateSmoothTime = 0.1f;
  float maxRotateSpeed = 60.0f;
  float _timeCanMoveCamera = 0.0f;
  platform::Vector3 leftlocalPos_PSO{15.0f, 24.3f, 9.84f};
  platform::Vector3 leftlocalAngle_PSO{37.0f, -2.8f, 0.0f};
  platform::Vector3 rightlocalPos_PSO{95.0f, 24.3f, 9.84f};
  platform::Vector3 rightlocalAngle_PSO{37.0f, 2.8f, 0.0f};
  float fixY = 24.3f;
  float minZ = -18.0f;
  float dis_goal_penaltyPot = 11.5f;

  void TransBKSelf(platform::SceneObject* keeper) { _transBKSelf = keeper; }
  void TransBKOppo(platform::SceneObject* keeper) { _transBKOppo = keeper; }

  void CameraUpdate();
  platform::Vector3 getPenaltyPotPos() const;
  float CaculateAngleY(platform::Vector3 targetPos) const;
  platform::Ray CaculateRayThroughScreenPoint() const;

 protected:
  void OnCreate() override;

 private:
  // The local x of the keeper of the side in control.
  float ControlKeeperX() const;

  platform::Ref<platform::SceneObject> _transBKSelf;
  platform::Ref<platform::SceneObject> _transBKOppo;
  platform::Vector3 _moveCurVelocity;
  float rotateCurVelocity = 0.0f;
  platform::Vector3 _v3Pos;
};

}  // namespace matchview
