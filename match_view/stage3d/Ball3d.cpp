/*
 * Adds rolling and the captured state to the frame playback of MovingEntity.
 */
#include "match_view/stage3d/Ball3d.h"

#include "match_view/stage3d/StadiumManager.h"
#include "platform_api/scene/SceneObject.h"

namespace matchview {

void Ball3d::Init() {
  MovingEntity::Init();
  _ballState = BallStates::Free;
}

void Ball3d::Reset() {
  MovingEntity::Reset();
  // Returns the ball to the stage object, keeping its world pose, in case it was parented
  // elsewhere.
  if (StadiumManager* stage = StadiumManager::Instance.Get())
    GetObject().SetParent(&stage->GetObject(), true);
  MoveAsFrame = true;
  _ballState = BallStates::Free;
}

void Ball3d::EntityUpdate() {
  ConsumeFrame();
  if (!FrameRunning || _ballState != BallStates::Free) return;
  // A path of (2, 0, 0) gives the axis (0, 0, -2). The angle is the same each update, whatever the
  // distance.
  const platform::Vector3 d = TenthFrame.V3Pos - FirstFrame.V3Pos;
  // cross(d, down): the horizontal axis across the coming path.
  GetTransform().Rotate({d.z, 0.0f, -d.x}, GameConfig::BallRotateAngle, platform::Space::World);
}

}  // namespace matchview
