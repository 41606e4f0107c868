// A timed movement command of a player or the ball. Its vectors are shared handles: a command
// keeps the very vectors it was given, and an entity copies the position it starts from.
// Commands and their vectors are made with MakeShared, so a computing match takes them from its
// arena.
#pragma once

#include <array>
#include <memory>

#include "match_engine/math/CVector3.h"
#include "match_engine/motion/ActionType.h"
#include "match_engine/timeline/CommandArena.h"
#include "match_engine/timeline/Sortable.h"

namespace Tobra {

class Command : public Sortable {
 public:
  using VectorPtr = std::shared_ptr<CVector3>;

  // A command with four zero vectors of its own.
  Command() {
    auto v = MakeVectors(CVector3(), CVector3(), CVector3(), CVector3());
    position = std::move(v[0]);
    speed = std::move(v[1]);
    face = std::move(v[2]);
    turnTo = std::move(v[3]);
  }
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
    auto block = MakeShared<Block>(Block{{a, b, c, d}});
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
  VectorPtr position;
  VectorPtr speed;
  VectorPtr face;
  VectorPtr turnTo;
};

}  // namespace Tobra
