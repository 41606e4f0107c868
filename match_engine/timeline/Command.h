// A timed movement command of a player or the ball. Its four vectors are reached by reference
// (Position(), Speed(), Face(), TurnTo()), and a change through such a reference reaches the
// command. A command either keeps vectors it was handed (shared handles: a handed vector stays
// the very vector its owner holds, and a change by the owner reaches the command) or has four
// vectors of its own, stored in the command itself; a reference to an own vector is valid while
// the command lives, so whoever needs such a vector beyond the command keeps the command (or a
// copy of the value). An entity copies the position it starts from.
// Commands are made with MakeShared, so a computing match takes them from its arena.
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
  Command() = default;
  // A command of type `type` from `t` with four vectors of its own holding the given values.
  Command(ActionType type, float t, const CVector3& p, const CVector3& s, const CVector3& f,
          const CVector3& to)
      : own{p, s, f, to}, actionType(type) {
    time = t;
  }
  // A command that keeps the given vectors (none of its own are used).
  Command(ActionType type, float t, VectorPtr p, VectorPtr s, VectorPtr f, VectorPtr to)
      : actionType(type),
        handed(
            MakeShared<Handed>(Handed{{std::move(p), std::move(s), std::move(f), std::move(to)}})) {
    time = t;
  }
  // A copy has own vectors where the original has them, with the same values; handed vectors
  // are shared by the copy too.
  Command(const Command&) = default;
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
  CVector3& Position() { return Vector(0); }
  CVector3& Speed() { return Vector(1); }
  CVector3& Face() { return Vector(2); }
  CVector3& TurnTo() { return Vector(3); }
  const CVector3& Position() const { return Vector(0); }
  const CVector3& Speed() const { return Vector(1); }
  const CVector3& Face() const { return Vector(2); }
  const CVector3& TurnTo() const { return Vector(3); }
  // Whether the command keeps handed vectors rather than its own.
  bool SharesVectors() const { return handed != nullptr; }

 private:
  struct Handed {
    std::array<VectorPtr, 4> v;
  };

  CVector3& Vector(int i) { return handed ? *handed->v[i] : own[i]; }
  const CVector3& Vector(int i) const { return handed ? *handed->v[i] : own[i]; }

  // The command's own vectors: position, speed, face, turn target.
  CVector3 own[4];

 public:
  float turnTime = 0;
  float accTime = 0;
  ActionType actionType = ActionType::Walk;
  // For the ball: gravity, bounce and rolling apply; false flies straight at constant velocity.
  bool evnEffect = true;

 private:
  std::shared_ptr<const Handed> handed;
};

}  // namespace Tobra
