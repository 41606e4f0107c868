// A timed movement command of a player or the ball. Its vectors are shared handles: a command
// keeps the very vectors it was given, and an entity copies the position it starts from.
#pragma once

#include <array>
#include <memory>

#include "match_engine/math/CVector3.h"
#include "match_engine/motion/ActionType.h"
#include "match_engine/timeline/Sortable.h"

namespace Tobra {

class Command : public Sortable {
 public:
  using VectorPtr = std::shared_ptr<CVector3>;

  Command() = default;
  // A command that keeps the given vectors (none of its own are made).
  Command(ActionType type, float t, VectorPtr p, VectorPtr s, VectorPtr f, VectorPtr to)
      : actionType(type),
        position(std::move(p)),
        speed(std::move(s)),
        face(std::move(f)),
        turnTo(std::move(to)) {
    time = t;
  }
  // Four vector handles sharing one allocation, holding the given values.
  static std::array<VectorPtr, 4> MakeVectors(const CVector3& a, const CVector3& b,
                                              const CVector3& c, const CVector3& d) {
    struct Block {
      CVector3 v[4];
    };
    auto block = std::make_shared<Block>(Block{{a, b, c, d}});
    return {VectorPtr(block, &block->v[0]), VectorPtr(block, &block->v[1]),
            VectorPtr(block, &block->v[2]), VectorPtr(block, &block->v[3])};
  }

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
