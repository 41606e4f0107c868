// A timed movement command of a player or the ball. Its four vectors are reached through
// handles, and a change through a handle reaches the command. A command either keeps vectors it
// was handed (shared handles: a destination vector stays the very vector its owner holds) or has
// four vectors of its own, stored in the command itself; the handles to those are valid while
// the command lives, so whoever needs such a vector beyond the command keeps the command (or a
// copy of the value), not the handle. An entity copies the position it starts from.
// Commands and shared vectors are made with MakeShared, so a computing match takes them from its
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
  // The command's own vectors, when it has them (declared first: the handles point here).
  CVector3 own[4];

 public:
  using VectorPtr = std::shared_ptr<CVector3>;

  // A command with four zero vectors of its own.
  Command() : position(Own(0)), speed(Own(1)), face(Own(2)), turnTo(Own(3)) {}
  // A command of type `type` from `t` with four vectors of its own holding the given values.
  Command(ActionType type, float t, const CVector3& p, const CVector3& s, const CVector3& f,
          const CVector3& to)
      : own{p, s, f, to},
        actionType(type),
        position(Own(0)),
        speed(Own(1)),
        face(Own(2)),
        turnTo(Own(3)) {
    time = t;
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
  // A copy has own vectors where the original has them, with the same values; shared handles
  // are shared by the copy too.
  Command(const Command& o)
      : Sortable(o),
        own{o.own[0], o.own[1], o.own[2], o.own[3]},
        actionType(o.actionType),
        evnEffect(o.evnEffect),
        turnTime(o.turnTime),
        accTime(o.accTime),
        position(Adopt(o, o.position)),
        speed(Adopt(o, o.speed)),
        face(Adopt(o, o.face)),
        turnTo(Adopt(o, o.turnTo)) {}
  Command& operator=(const Command&) = delete;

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

 private:
  // A handle to own vector i that owns nothing: the command's lifetime is the vector's.
  VectorPtr Own(int i) { return VectorPtr(std::shared_ptr<void>(), &own[i]); }
  // The handle of this command that stands for handle h of command o.
  VectorPtr Adopt(const Command& o, const VectorPtr& h) {
    for (int i = 0; i < 4; ++i) {
      if (h.get() == &o.own[i]) return Own(i);
    }
    return h;
  }
};

}  // namespace Tobra
