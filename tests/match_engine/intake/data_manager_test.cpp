// The single-thread data intake: index order, the completion flags, the seek target and the
// failure latch.
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "match_engine/intake/DefaultDataManager.h"
#include "tests/match_engine/intake/description_fixtures.h"
#include "match_engine/timeline/Match.h"

namespace Tobra::test {
namespace {

// Records the rounds it is asked to compute; answers each round's last-round flag, and throws
// for the index `failAt`.
class RecordingCalculator : public IRoundCalculator {
 public:
  explicit RecordingCalculator(std::vector<int>& rendered) : rendered(rendered) {}
  bool Render(const std::shared_ptr<RoundData>& round) override {
    if (round->roundIndex == failAt) throw std::runtime_error("round " + std::to_string(failAt));
    rendered.push_back(round->roundIndex);
    return round->roundIndex != 0 && round->lastRound;
  }
  int failAt = -100;

 private:
  std::vector<int>& rendered;
};

struct Intake {
  Intake() {
    match.Init(CalculationMode::SingleThread);
    auto calc = std::make_unique<RecordingCalculator>(rendered);
    calculator = calc.get();
    auto m = std::make_unique<DefaultDataManager>(match, std::move(calc));
    manager = m.get();
    match.SetDataManager(std::move(m));
  }
  // Hands a description over as the match does.
  void Give(const std::string& text) { match.SetMatchInfo(text); }
  std::vector<int> Rendered() {
    std::vector<int> r;
    r.swap(rendered);
    return r;
  }

  Match match;
  std::vector<int> rendered;
  RecordingCalculator* calculator;
  DefaultDataManager* manager;
};

std::string Only(const std::vector<int>& indices, bool withZero = false) {
  std::vector<Json> rounds;
  if (withZero) rounds.push_back(RoundZero());
  for (int i : indices) rounds.push_back(PlayRound(i));
  return Description(rounds);
}

TEST(DataIntake, OverlappingDescriptionsComputeOnlyNewRounds) {
  Intake in;
  in.Give(Rounds(1, 5));
  EXPECT_EQ(in.Rendered(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(in.manager->RoundDataCount(), 6);
  in.Give(Rounds(1, 8));
  EXPECT_EQ(in.Rendered(), (std::vector<int>{6, 7, 8}));
  EXPECT_EQ(in.manager->RoundDataCount(), 9);
  EXPECT_EQ(in.manager->RawDataCount(), 0);
  EXPECT_FALSE(in.manager->GetData().has_value());
}

TEST(DataIntake, AMissingIndexHoldsBackEveryLaterRound) {
  Intake in;
  in.Give(Only({1, 2, 4}, true));
  EXPECT_EQ(in.Rendered(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(in.manager->DataCalculationCompleted());
  in.Give(Only({3}));
  EXPECT_EQ(in.Rendered(), (std::vector<int>{3, 4}));
}

TEST(DataIntake, RoundsWithoutRoundZeroWait) {
  Intake in;
  in.Give(Only({2, 1}));
  EXPECT_TRUE(in.Rendered().empty());
  EXPECT_FALSE(in.manager->MatchCalculationCompleted());
  EXPECT_TRUE(in.manager->DataCalculationCompleted());
  EXPECT_EQ(in.manager->RoundDataCount(), 2);
  in.Give(Description({RoundZero()}));
  EXPECT_EQ(in.Rendered(), (std::vector<int>{0, 1, 2}));
}

TEST(DataIntake, ARepeatedRoundZeroAsksTheMatchToSeek) {
  Intake in;
  in.Give(Rounds(1, 2));
  in.Rendered();
  ASSERT_TRUE(in.manager->DataCalculationCompleted());

  in.Give(Description({RoundZero(30), PlayRound(1)}));
  EXPECT_TRUE(in.Rendered().empty());
  EXPECT_TRUE(in.manager->TimeToBeSet());
  EXPECT_TRUE(in.match.settingTime);
  EXPECT_FLOAT_EQ(in.match.timeToBeSet, 30 * 1.6f);
  // Completed only once the match has applied the seek.
  EXPECT_FALSE(in.manager->DataCalculationCompleted());

  // The same repeat without round 0: no target, completed at once.
  in.match.settingTime = false;
  in.Give(Only({1, 2}));
  EXPECT_FALSE(in.manager->TimeToBeSet());
  EXPECT_FALSE(in.match.settingTime);
  EXPECT_TRUE(in.manager->DataCalculationCompleted());
}

TEST(DataIntake, MatchCompletedFollowsTheLastRoundComputed) {
  Intake in;
  in.Give(Rounds(1, 3, true, true));
  EXPECT_TRUE(in.manager->MatchCalculationCompleted());
  // A later description with further rounds takes the flag of the last of them.
  in.Give(Only({4, 5}));
  EXPECT_FALSE(in.manager->MatchCalculationCompleted());
  // Nothing new: the flags stay.
  in.Give(Only({5}));
  EXPECT_FALSE(in.manager->MatchCalculationCompleted());
  EXPECT_TRUE(in.manager->DataCalculationCompleted());
}

TEST(DataIntake, ADescriptionThatFailsToReadChangesNothing) {
  Intake in;
  in.Give(Description({RoundZero(5)}));
  in.Rendered();
  in.match.settingTime = false;
  Json broken = PlayRound(2);
  broken.erase("fw");
  in.manager->SetMatchCalculationCompleted(true);
  EXPECT_THROW(in.Give(Description({PlayRound(1), broken})), DescriptionError);
  EXPECT_TRUE(in.Rendered().empty());
  EXPECT_EQ(in.manager->RoundDataCount(), 1);
  EXPECT_TRUE(in.manager->MatchCalculationCompleted());
  EXPECT_FALSE(in.manager->DataCalculationCompleted());  // cleared by the match before reading
  EXPECT_TRUE(in.manager->TimeToBeSet());                // the target of round 0 stays
  // The corrected description is computed whole.
  in.Give(Description({PlayRound(1), PlayRound(2)}));
  EXPECT_EQ(in.Rendered(), (std::vector<int>{1, 2}));
}

TEST(DataIntake, ARoundThatFailsToComputeStopsTheIntake) {
  Intake in;
  in.calculator->failAt = 2;
  try {
    in.Give(Rounds(1, 3));
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "round 2");
  }
  EXPECT_EQ(in.Rendered(), (std::vector<int>{0, 1}));
  EXPECT_TRUE(in.manager->Failed());
  EXPECT_FALSE(in.manager->DataCalculationCompleted());
  // Later hand-overs raise the same error and compute nothing, not even new rounds.
  in.calculator->failAt = -100;
  try {
    in.Give(Rounds(1, 5));
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "round 2");
  }
  EXPECT_TRUE(in.Rendered().empty());
  EXPECT_EQ(in.manager->RoundDataCount(), 4);
}

TEST(DataIntake, PullTakesRoundsByIndexInPushOrder) {
  Intake in;
  auto round = [](int index) {
    auto r = std::make_shared<RoundData>();
    r->roundIndex = index;
    return r;
  };
  in.manager->PushRoundData(round(1));
  in.manager->PushRoundData(nullptr);
  in.manager->PushRoundData(round(0));
  EXPECT_EQ(in.manager->RoundDataCount(), 2);
  EXPECT_EQ(in.manager->PullRoundData()->roundIndex, 0);
  EXPECT_EQ(in.manager->PullRoundData()->roundIndex, 1);
  EXPECT_EQ(in.manager->PullRoundData(), nullptr);
  EXPECT_EQ(in.manager->RoundDataCount(), 2);  // pulled rounds stay
}

}  // namespace
}  // namespace Tobra::test
