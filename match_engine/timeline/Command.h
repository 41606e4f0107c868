// A timed movement command of a player or the ball. Its vectors are shared handles: a command
// keeps the very vectors it was given, and an entity copies the position it starts from.
#pragma once

#include <memory>

#include "match_engine/math/CVector3.h"
#include "match_engine/motion/ActionType.h"
#include "match_engine/timeline/Sortable.h"

namespace Tobra {

class Command : public Sortable {
 public:
  using VectorPtr = std::shared_ptr<CVector3>;

  bool EvnEffect() const { return evnEffect; }
  float TurnTime() const { return turnTime; }
  float AccTime() const { return accTime; }
  const VectorPtr& Position() const { return position; }
  const VectorPtr& Speed() const { return speed; }
  const VectorPtr& Face() const { return face; }
  const VectorPtr& TurnTo() const { return turnTo; }

  ActionType actionType = ActionType::Walk;
  // For the ball: gravity, bounce and rolling apply; false flies straight at constant velocity.
  bool evnEffect = true;
  float turnTime = 0;
  float accTime = 0;
  VectorPtr position = std::make_shared<CVector3>();
  VectorPtr speed = std::make_shared<CVector3>();
  VectorPtr face = std::make_shared<CVector3>();
  VectorPtr turnTo = std::make_shared<CVector3>();
};

}  // namespace Tobra
