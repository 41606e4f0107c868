// The arena commands are made from while a match computes: where blocks come from, and that they
// stay valid for as long as anybody holds them, whichever arena or thread they end on.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "match_engine/timeline/Command.h"
#include "match_engine/timeline/CommandArena.h"

namespace Tobra {
namespace {

struct Big {
  char bytes[100000];
};

TEST(CommandArena, BlocksComeFromTheArenaOfTheInnermostScope) {
  CommandArena::Handle outer;
  CommandArena::Handle inner;
  EXPECT_EQ(CommandArena::Current(), nullptr);
  auto fromHeap = MakeShared<Command>();
  EXPECT_EQ(outer.Get()->Reserved(), 0u);
  {
    const CommandArena::Scope a(outer);
    auto first = MakeShared<Command>(ActionType::Run, 1.5f, nullptr, nullptr, nullptr, nullptr);
    EXPECT_GT(outer.Get()->Reserved(), 0u);
    {
      const CommandArena::Scope b(inner);
      EXPECT_EQ(CommandArena::Current(), inner.Get());
      auto second = MakeShared<Command>();
      EXPECT_GT(inner.Get()->Reserved(), 0u);
    }
    EXPECT_EQ(CommandArena::Current(), outer.Get());
    EXPECT_EQ(first->actionType, ActionType::Run);
    EXPECT_EQ(first->time, 1.5f);
  }
  EXPECT_EQ(CommandArena::Current(), nullptr);
  // Another thread has no arena of its own.
  std::thread([] { EXPECT_EQ(CommandArena::Current(), nullptr); }).join();
}

TEST(CommandArena, CommandsOutliveTheirArenaHandleAndRenewal) {
  std::vector<std::shared_ptr<Command>> kept;
  Command::VectorPtr vector;
  {
    CommandArena::Handle arena;
    {
      const CommandArena::Scope scope(arena);
      for (int i = 0; i < 5000; ++i) {
        auto v = Command::MakeVectors(CVector3(static_cast<float>(i), 0, 0), {}, {}, {});
        if (i == 10) vector = v[0];
        kept.push_back(
            MakeShared<Command>(ActionType::Walk, static_cast<float>(i), v[0], v[1], v[2], v[3]));
      }
      // More than one chunk, and a block larger than a chunk.
      EXPECT_GT(arena.Get()->Reserved(), 64u * 1024);
      auto big = MakeShared<Big>();
      big->bytes[sizeof big->bytes - 1] = 7;
    }
    EXPECT_EQ(&kept[10]->Position(), vector.get());
    arena.Renew();
    const CommandArena::Scope scope(arena);
    kept.push_back(MakeShared<Command>());
    EXPECT_GT(arena.Get()->Reserved(), 0u);
  }
  // The handle is gone; what was made from it is intact, and is released on another thread.
  EXPECT_EQ(kept[4321]->Position().X(), 4321.0f);
  EXPECT_EQ(kept[4321]->time, 4321.0f);
  std::thread([&kept] { kept.clear(); }).join();
  EXPECT_EQ(vector->X(), 10.0f);
}

TEST(CommandArena, ADefaultCommandHasFourZeroVectorsOfItsOwn) {
  CommandArena::Handle arena;
  const CommandArena::Scope scope(arena);
  const auto c = MakeShared<Command>();
  const CVector3* all[] = {&c->Position(), &c->Speed(), &c->Face(), &c->TurnTo()};
  const auto* inside = reinterpret_cast<const char*>(c.get());
  for (const CVector3* v : all) {
    EXPECT_EQ(v->VectorMag(), 0.0f);
    // Stored in the command itself.
    const auto* at = reinterpret_cast<const char*>(v);
    EXPECT_TRUE(at >= inside && at + sizeof(CVector3) <= inside + sizeof(Command));
  }
  EXPECT_FALSE(c->SharesVectors());
  c->Position() = CVector3(1, 2, 3);
  EXPECT_EQ(c->Speed().VectorMag(), 0.0f);
  EXPECT_NE(&c->Position(), &c->Speed());
}

TEST(CommandArena, ACommandsOwnVectorsLiveInItAndACopyGetsItsOwn) {
  CommandArena::Handle arena;
  const CommandArena::Scope scope(arena);
  const auto shared = MakeShared<CVector3>(5, 6, 7);
  auto made = MakeShared<Command>(ActionType::Run, 2, CVector3(1, 0, 0), CVector3(0, 2, 0),
                                  CVector3(0, 0, 1), CVector3(1, 1, 0));
  EXPECT_EQ(made->Speed().Y(), 2.0f);
  EXPECT_EQ(made->TurnTo().X(), 1.0f);
  // A change through a handle reaches the command.
  made->Position().SetX(4);
  EXPECT_EQ(made->Position().X(), 4.0f);

  Command copy(*made);
  EXPECT_EQ(copy.actionType, ActionType::Run);
  EXPECT_EQ(copy.time, 2.0f);
  EXPECT_EQ(copy.Position().X(), 4.0f);
  EXPECT_NE(&copy.Position(), &made->Position());
  copy.Position().SetX(8);
  EXPECT_EQ(made->Position().X(), 4.0f);

  // Handed vectors stay the owner's: the owner's changes reach the command and its copies.
  auto handed = MakeShared<Command>(ActionType::Run, 3, MakeShared<CVector3>(1, 1, 0),
                                    MakeShared<CVector3>(), shared, MakeShared<CVector3>());
  const Command handedCopy(*handed);
  EXPECT_TRUE(handedCopy.SharesVectors());
  EXPECT_EQ(&handed->Face(), shared.get());
  EXPECT_EQ(&handedCopy.Face(), shared.get());
  shared->SetX(9);
  EXPECT_EQ(handedCopy.Face().X(), 9.0f);
  handed->Position().SetY(4);
  EXPECT_EQ(handedCopy.Position().Y(), 4.0f);
}

}  // namespace
}  // namespace Tobra
