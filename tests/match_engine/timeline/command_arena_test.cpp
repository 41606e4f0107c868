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
        kept.push_back(
            MakeShared<Command>(ActionType::Walk, static_cast<float>(i), v[0], v[1], v[2], v[3]));
      }
      // More than one chunk, and a block larger than a chunk.
      EXPECT_GT(arena.Get()->Reserved(), 64u * 1024);
      auto big = MakeShared<Big>();
      big->bytes[sizeof big->bytes - 1] = 7;
    }
    vector = kept[10]->position;
    arena.Renew();
    const CommandArena::Scope scope(arena);
    kept.push_back(MakeShared<Command>());
    EXPECT_GT(arena.Get()->Reserved(), 0u);
  }
  // The handle is gone; what was made from it is intact, and is released on another thread.
  EXPECT_EQ(kept[4321]->position->X(), 4321.0f);
  EXPECT_EQ(kept[4321]->time, 4321.0f);
  std::thread([&kept] { kept.clear(); }).join();
  EXPECT_EQ(vector->X(), 10.0f);
}

TEST(CommandArena, ADefaultCommandHasFourZeroVectorsOfItsOwn) {
  CommandArena::Handle arena;
  const CommandArena::Scope scope(arena);
  const auto c = MakeShared<Command>();
  const Command::VectorPtr* all[] = {&c->position, &c->speed, &c->face, &c->turnTo};
  for (const auto* v : all) {
    ASSERT_TRUE(*v);
    EXPECT_EQ((*v)->VectorMag(), 0.0f);
  }
  *c->position = CVector3(1, 2, 3);
  EXPECT_EQ(c->speed->VectorMag(), 0.0f);
  EXPECT_NE(c->position.get(), c->speed.get());
}

TEST(CommandArena, ACommandsOwnVectorsLiveInItAndACopyGetsItsOwn) {
  CommandArena::Handle arena;
  const CommandArena::Scope scope(arena);
  const auto shared = MakeShared<CVector3>(5, 6, 7);
  auto made = MakeShared<Command>(ActionType::Run, 2, CVector3(1, 0, 0), CVector3(0, 2, 0),
                                  CVector3(0, 0, 1), CVector3(1, 1, 0));
  EXPECT_EQ(made->speed->Y(), 2.0f);
  EXPECT_EQ(made->turnTo->X(), 1.0f);
  // A change through a handle reaches the command.
  made->position->SetX(4);
  EXPECT_EQ(made->Position()->X(), 4.0f);
  made->face = shared;

  const Command copy(*made);
  EXPECT_EQ(copy.actionType, ActionType::Run);
  EXPECT_EQ(copy.time, 2.0f);
  EXPECT_EQ(copy.position->X(), 4.0f);
  EXPECT_NE(copy.position.get(), made->position.get());
  copy.position->SetX(8);
  EXPECT_EQ(made->position->X(), 4.0f);
  // A shared vector stays shared.
  EXPECT_EQ(copy.face.get(), shared.get());
}

}  // namespace
}  // namespace Tobra
