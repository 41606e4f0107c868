/*
 * Turns the bound ball's state into coordinates for the view. Position, Velocity, Rotation and
 * Tail go through Bound and throw while no ball is set, whereas shadow and scaling return fixed
 * values.
 */
#include "match_engine/facade/BallModel.h"

#include <stdexcept>

#include "match_engine/config/EntityConfig.h"
#include "match_engine/facade/Mirror.h"
#include "match_engine/timeline/Ball.h"
#include "match_engine/timeline/Match.h"

namespace Tobra {

namespace {

bool FieldChanged(const Ball& b) { return b.match != nullptr && b.match->FieldChanged; }

}  // namespace

Ball& BallModel::Bound() const {
  if (ball == nullptr) throw std::logic_error("The ball model is not bound to a ball");
  return *ball;
}

BallModel::Point3 BallModel::Position() const {
  const Ball& b = Bound();
  Point3 p = Mirror::Point(b.Position(), FieldChanged(b));
  // Mirroring leaves z alone, so the height can be taken from the ball directly; the radius lifts
  // the model's centre off the ground.
  p[2] = b.Position().Z() + EntityConfig::BALL_RADIUS;
  return p;
}

BallModel::Point3 BallModel::Velocity() const {
  const Ball& b = Bound();
  return Mirror::Direction(b.currentSpeed, FieldChanged(b));
}

std::array<float, 3>& BallModel::Rotation() const { return Bound().Rotation(); }

bool BallModel::Tail() const { return Bound().tail; }

BallModel::Point3 BallModel::GetShadowPosition() const {
  if (ball == nullptr) return {-10000.0f, -10000.0f, 1.0f};
  const float h = ball->Position().Z();
  const Point3 p = Position();
  // The offset is applied after mirroring, so the shadow falls to the same side in both halves: a
  // ball read out at (50, 30) with height 2 gives (48, 28, 1).
  return {p[0] - h, p[1] - h, 1.0f};
}

float BallModel::GetScaling() const {
  if (ball == nullptr) return 0.0f;
  return 1.0f + 0.04f * ball->Position().Z();
}

}  // namespace Tobra
