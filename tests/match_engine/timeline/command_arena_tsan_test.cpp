// Commands made from an arena on one thread while others release earlier ones: the arena's
// bookkeeping is shared only through its reference count.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "match_engine/timeline/Command.h"
#include "match_engine/timeline/CommandArena.h"

namespace Tobra {
namespace {

constexpr int kBatches = 8;
constexpr int kPerBatch = 2000;

TEST(CommandArenaThreads, MakingGoesOnWhileOtherThreadsRelease) {
  std::vector<std::vector<std::shared_ptr<Command>>> batches(kBatches);
  std::vector<std::thread> releasers;
  {
    CommandArena::Handle arena;
    std::thread maker([&] {
      const CommandArena::Scope scope(arena);
      for (int b = 0; b < kBatches; ++b) {
        auto& batch = batches[static_cast<std::size_t>(b)];
        for (int i = 0; i < kPerBatch; ++i) {
          batch.push_back(MakeShared<Command>());
          batch.back()->Position() = CVector3(static_cast<float>(b), static_cast<float>(i), 0);
        }
        // The batch is handed over whole; its thread checks it and lets it go while the next
        // one is made.
        releasers.emplace_back([&batch, b] {
          for (int i = 0; i < kPerBatch; ++i) {
            const Command& c = *batch[static_cast<std::size_t>(i)];
            EXPECT_EQ(c.Position().X(), static_cast<float>(b));
            EXPECT_EQ(c.Position().Y(), static_cast<float>(i));
          }
          batch.clear();
        });
      }
    });
    maker.join();
    // The handle goes while releasers may still hold blocks: the last of them frees the arena.
  }
  for (std::thread& t : releasers) t.join();
  for (const auto& batch : batches) EXPECT_TRUE(batch.empty());
}

}  // namespace
}  // namespace Tobra
