// The stage ball: follows its frames and rolls toward where it will be nine frames on while it
// is free; stands still while a keeper holds it.
#pragma once

#include "match_view/stage3d/MovingEntity.h"

namespace matchview {

enum class BallStates : int { Free = 0, Captured = 1 };

class Ball3d : public MovingEntity {
 public:
  Ball3d() { EntityType = MoveEntityType::Ball; }

  void Captured() {
    _ballState = BallStates::Captured;
    MoveAsFrame = false;
  }
  BallStates State() const { return _ballState; }

  void Init() override;
  void Reset() override;
  void EntityUpdate() override;

 private:
  BallStates _ballState = BallStates::Free;
};

}  // namespace matchview
