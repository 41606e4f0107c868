// Base of a view's ball model, bound to the playback ball. The read-outs mirror the pitch while
// the teams have changed ends, as the player models do.
#pragma once

#include <array>

#include "match_engine/facade/EntityModel.h"

namespace Tobra {

class Ball;

class BallModel : public EntityModel {
 public:
  using Point3 = std::array<float, 3>;

  Ball* GetBall() const { return ball; }
  void SetBall(Ball* b) { ball = b; }

  // [x, y, h + BALL_RADIUS], h the ball's height. Throws std::logic_error while unbound, as do
  // Velocity, Rotation and Tail.
  Point3 Position() const;
  Point3 Velocity() const;
  // The ball's rotation array itself.
  std::array<float, 3>& Rotation() const;
  bool Tail() const;
  // [px - h, py - h, 1] with px, py the first two elements of Position; [-10000, -10000, 1]
  // while unbound.
  Point3 GetShadowPosition() const;
  // The ball token's display scale, 1 + 0.04 h; 0 while unbound.
  float GetScaling() const;

 protected:
  Ball* ball = nullptr;

 private:
  Ball& Bound() const;
};

}  // namespace Tobra
