/*
 * Steers the match camera by turning first and moving second. The yaw follows from the target's
 * place on the pitch; the ray through a chosen screen point is then cut with the ground, and the
 * camera shifts by the gap between that crossing and the target. Both steps are damped, with
 * velocities kept between updates. The side in control, read from its keeper's position, mirrors
 * the whole framing.
 */
#include "match_view/stage3d/CameraController.h"

#include <algorithm>

#include "match_view/stage3d/GameConfig.h"
#include "match_view/stage3d/GeoUtil.h"
#include "match_view/stage3d/RealTimeMatchMgr.h"
#include "platform_api/math/SmoothDamp.h"
#include "platform_api/render/Camera.h"
#include "platform_api/scene/World.h"

namespace matchview {

void CameraController::OnCreate() { camera = GetObject().GetComponent<platform::Camera>(); }

float CameraController::ControlKeeperX() const {
  const bool home = RealTimeMatchMgr::Instance().TeamInControlId() == Tobra::TeamEnum{1};
  const platform::SceneObject* k = home ? _transBKSelf.Get() : _transBKOppo.Get();
  // A missing keeper gives 0, which callers treat as the low-x end.
  return k ? k->GetTransform().LocalPosition().x : 0.0f;
}

platform::Vector3 CameraController::getPenaltyPotPos() const {
  const float x = transTarget ? transTarget->GetTransform().Position().x : 0.0f;
  // The spot at the target's own end: x = 11.5 in the low half, 110 - 11.5 = 98.5 in the high
  // half.
  return {x <= _COURTMID_X ? dis_goal_penaltyPot : _LENGTH_X - dis_goal_penaltyPot, 0.0f,
          _COURTMID_Z};
}

float CameraController::CaculateAngleY(platform::Vector3 p) const {
  const bool low = ControlKeeperX() <= _COURTMID_X;
  const float s = low ? 1.0f : -1.0f;
  const float u = low ? p.x / _LENGTH_X : 1.0f - p.x / _LENGTH_X;
  // The yaw is zero at 30 % of length and width. At the centre spot it is 20 * 0.25 + 20 / 2.5 =
  // 13 degrees, or -13 when the keeper in control stands at the high end.
  return s * ((p.z / _LENGTH_Z * 100.0f - 30.0f) * 0.25f + (u * 100.0f - 30.0f) / 2.5f);
}

platform::Ray CameraController::CaculateRayThroughScreenPoint() const {
  const platform::Camera* cam = camera.Get();
  if (cam == nullptr) return {};
  const float w = static_cast<float>(cam->PixelWidth());
  const float h = static_cast<float>(cam->PixelHeight());
  // On a view 1000 pixels wide the default ratio aims at pixel 400, or 600 for the mirrored side.
  const float rx = ControlKeeperX() <= _COURTMID_X ? ratioInScreenX : 1.0f - ratioInScreenX;
  return cam->ScreenPointToRay({rx * w, ratioInScreenY * h, 0.0f});
}

void CameraController::CameraUpdate() {
  if (!transTarget || !_transBKSelf || !_transBKOppo) return;
  if (!(GetWorld().GetTime().GameTime() > _timeCanMoveCamera)) return;
  platform::Transform& t = GetTransform();
  const platform::Vector3 ball = transTarget->GetTransform().Position();
  const RealTimeMatchMgr& rt = RealTimeMatchMgr::Instance();
  if (rt.IsInPenaltyShootOut) {
    const bool left = ball.x < _COURTMID_X;
    // Shoot-out poses are set outright, with no damping, and skip everything below.
    t.SetLocalPosition(left ? leftlocalPos_PSO : rightlocalPos_PSO);
    t.SetLocalEulerAngles(left ? leftlocalAngle_PSO : rightlocalAngle_PSO);
    return;
  }
  const platform::Vector3 target =
      rt.IsInCorner && ball.z > _COURTMID_Z ? getPenaltyPotPos() : ball;
  const float dt = GetWorld().GetTime().DeltaTime();

  platform::Vector3 angles = t.LocalEulerAngles();
  // Brings the angle into the signed range that CaculateAngleY works in: 350 becomes -10, so
  // damping toward 5 turns 15 degrees and not 345 the other way.
  const float current = GeoUtil::ClampAngle_minus180_180(angles.y);
  angles.y = platform::SmoothDamp(current, CaculateAngleY(target), rotateCurVelocity,
                                  _rotateSmoothTime, dt, maxRotateSpeed);
  t.SetLocalEulerAngles(angles);

  // Must come after the new angles are set, because the ray depends on where the camera now looks.
  const auto crossing =
      GeoUtil::RayPlaneCrossPoint(CaculateRayThroughScreenPoint(), {0, 1, 0}, {0, 0, 0});
  // With no crossing there is nothing to aim by; the turn is kept and the position stays.
  if (!crossing) return;
  // If the ray meets the ground at (50, 0, 30) and the target is at (53, 0, 37), the camera has to
  // shift by 3 in x and 7 in z.
  const platform::Vector3 delta = target - *crossing;
  _v3Pos = t.LocalPosition() + platform::Vector3{delta.x, 0.0f, delta.z};
  _v3Pos.x = std::clamp(_v3Pos.x, GameConfig::CameraPosXMin, GameConfig::CameraPosXMax);
  const platform::Vector3 smoothed =
      platform::SmoothDamp(t.LocalPosition(), _v3Pos, _moveCurVelocity, moveSmoothTime, dt);
  // The height is forced to fixY whatever the damping gave, and z is limited after smoothing,
  // while x was limited before it.
  t.SetLocalPosition({smoothed.x, fixY, std::max(smoothed.z, minZ)});
}

}  // namespace matchview
