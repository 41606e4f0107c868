// Base of a view's ball model, bound to the playback ball.
#pragma once

#include "match_engine/facade/EntityModel.h"

namespace Tobra {

class Ball;

class BallModel : public EntityModel {
 public:
  Ball* GetBall() const { return ball; }
  void SetBall(Ball* b) { ball = b; }

 protected:
  Ball* ball = nullptr;
};

}  // namespace Tobra
