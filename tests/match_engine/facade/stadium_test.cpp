#include <gtest/gtest.h>

#include "match_engine/config/ExceptionMessage.h"
#include "match_engine/config/FieldConfig.h"
#include "match_engine/facade/Stadium.h"
#include "tests/match_engine/match_engine_test_support.h"
#include "tests/match_engine/playback_fixtures.h"
#include "tests/match_engine/sample_match.h"

namespace Tobra {
namespace {

using test::Journal;

constexpr float kStep = 1.0f / 60.0f;

std::string ErrorText(const std::function<void()>& f) {
  try {
    f();
  } catch (const EngineError& e) {
    return e.what();
  }
  return "no error";
}

TEST(StadiumTest, MatchSeedIsTheSeedOfRoundZero) {
  Stadium stadium(CalculationMode::SingleThread);
  EXPECT_EQ(stadium.MatchSeed(), 0);
  const auto league = test::Compute(test::SampleMatch("league-match"));
  EXPECT_EQ(league->MatchSeed(), 20240817);
}

TEST(StadiumTest, ErrorTextsOfMisuse) {
  Stadium stadium(CalculationMode::SingleThread);
  EXPECT_EQ(ErrorText([&] { stadium.SetEntityFactory("RuqFactory"); }),
            "No specified EntityFactory namedRuqFactory");

  stadium.Start();
  EXPECT_EQ(ErrorText([&] { stadium.Step(kStep); }),
            "No EntityFactory, make sure you have set the EntityFactory");
  EXPECT_EQ(ErrorText([&] { stadium.Update(); }),
            "No EntityFactory, make sure you have set the EntityFactory");
  EXPECT_EQ(stadium.GetMatch().time, 0);

  Journal journal;
  stadium.AddEntityFactory("RuqFactory", std::make_shared<test::RecordingFactory>(journal));
  EXPECT_EQ(ErrorText([&] { stadium.SetEntityFactory("Other"); }),
            "No specified EntityFactory namedOther");
  EXPECT_EQ(stadium.GetMatch().CurrenFactory(), nullptr);
  EXPECT_TRUE(stadium.GetMatch().running);
}

TEST(StadiumTest, StepAndUpdateOnAStoppedStadiumChangeNothing) {
  Stadium stadium(CalculationMode::SingleThread);
  Journal journal;
  test::AddRound(stadium.GetMatch(), 1, 10, {test::MakeEvent(journal, "e", 0)});
  // Not started, no factory: no error, nothing happens.
  stadium.Step(kStep);
  stadium.Update();
  EXPECT_EQ(stadium.GetMatch().time, 0);
  EXPECT_TRUE(journal.empty());

  stadium.AddEntityFactory("RuqFactory", std::make_shared<test::RecordingFactory>(journal));
  stadium.SetEntityFactory("RuqFactory");
  stadium.Start();
  stadium.Step(kStep);
  stadium.Stop();
  const float at = stadium.GetMatch().time;
  journal.clear();
  stadium.Step(kStep);
  stadium.Update();
  EXPECT_EQ(stadium.GetMatch().time, at);
  EXPECT_TRUE(journal.empty());
}

TEST(StadiumTest, ASecondFactoryUnderTheSameNameFailsAndTheFirstStays) {
  Stadium stadium(CalculationMode::SingleThread);
  Journal first;
  Journal second;
  auto firstFactory = std::make_shared<test::RecordingFactory>(first);
  stadium.AddEntityFactory("RuqFactory", firstFactory);
  EXPECT_THROW(
      stadium.AddEntityFactory("RuqFactory", std::make_shared<test::RecordingFactory>(second)),
      std::invalid_argument);
  stadium.SetEntityFactory("RuqFactory");
  EXPECT_EQ(stadium.GetMatch().CurrenFactory(), firstFactory.get());
}

TEST(StadiumTest, SelectingAFactoryBindsInitsAndShowsTheModelsWithRunningHeldFalse) {
  Stadium stadium(CalculationMode::SingleThread);
  Match& match = stadium.GetMatch();
  test::ApplyRoundZero(match, test::LineUps(2));
  Journal journal;
  struct RunningCheck : test::RecordingFactory {
    RunningCheck(Journal& j, Match& m) : RecordingFactory(j), match(m) {}
    std::shared_ptr<PlayerModel> CreateAPlayerModel() override {
      sawRunning = sawRunning || match.running;
      return RecordingFactory::CreateAPlayerModel();
    }
    Match& match;
    bool sawRunning = false;
  };
  auto factory = std::make_shared<RunningCheck>(journal, match);
  stadium.AddEntityFactory("RuqFactory", factory);
  stadium.Start();
  stadium.SetEntityFactory("RuqFactory");
  EXPECT_FALSE(factory->sawRunning);
  EXPECT_TRUE(match.running);
  // On-field players only (the substitutes get none), home then away then the ball.
  EXPECT_EQ(journal, (Journal{"Init m1:h1", "Init m2:h2", "Init m3:a1", "Init m4:a2", "Init b1",
                              "Display m1:h1", "Display m2:h2", "Display m3:a1", "Display m4:a2",
                              "Display b1"}));
  EXPECT_EQ(match.Home()->Substitutions()[0]->model, nullptr);
  EXPECT_EQ(match.GetBall()->model->GetBall(), match.GetBall());

  // Selecting again rebinds: the old models are destroyed first; hidden models are not shown.
  journal.clear();
  match.AnimationOff();
  stadium.SetEntityFactory("RuqFactory");
  EXPECT_EQ(journal, (Journal{"Destroy m1:h1", "Destroy m2:h2", "Destroy m3:a1", "Destroy m4:a2",
                              "Destroy b1", "Init m5:h1", "Init m6:h2", "Init m7:a1", "Init m8:a2",
                              "Init b2"}));
}

TEST(StadiumTest, ScoresOfBothTeams) {
  Stadium stadium(CalculationMode::SingleThread);
  stadium.GetMatch().AddScore(TeamEnum::Home);
  stadium.GetMatch().AddScore(TeamEnum::Away);
  stadium.GetMatch().AddScore(TeamEnum{0});
  EXPECT_EQ(stadium.GetScore(1), 1);
  EXPECT_EQ(stadium.GetScore(2), 2);
  EXPECT_EQ(stadium.GetScore(0), 2);
}

TEST(StadiumTest, DestroyShutsTheIntakeDownAndDropsTheModels) {
  {
    // Before any description: no ball, nothing to destroy.
    Stadium stadium(CalculationMode::SingleThread);
    stadium.Destroy();
  }
  Stadium stadium(CalculationMode::SingleThread);
  Match& match = stadium.GetMatch();
  auto intake = std::make_unique<test::FakeIntake>(match, [](Match&, const std::string&) {});
  test::FakeIntake* fake = intake.get();
  match.SetDataManager(std::move(intake));
  test::ApplyRoundZero(match, test::LineUps(1));
  Journal journal;
  stadium.AddEntityFactory("RuqFactory", std::make_shared<test::RecordingFactory>(journal));
  stadium.SetEntityFactory("RuqFactory");
  journal.clear();
  stadium.Destroy();
  EXPECT_EQ(fake->shutDowns, 1);
  EXPECT_EQ(journal, (Journal{"Destroy m1:h1", "Destroy m2:a1", "Destroy b1"}));
  EXPECT_EQ(match.Home()->Players()[0]->model, nullptr);
  EXPECT_EQ(match.GetBall()->model, nullptr);
}

TEST(StadiumTest, SetMatchInfoHandsOverAndLogsTheTimeItTook) {
  Stadium stadium(CalculationMode::SingleThread);
  // The built-in intake: an empty description computes nothing and is done.
  stadium.SetMatchInfo("[]");
  EXPECT_TRUE(stadium.DataCalculationCompleted());
  EXPECT_FALSE(stadium.MatchCalculationCompleted());

  Match& match = stadium.GetMatch();
  auto intake = std::make_unique<test::FakeIntake>(match, [](Match& m, const std::string& text) {
    if (text == "round 1") test::AddRound(m, 1, 10, {});
  });
  test::FakeIntake* fake = intake.get();
  match.SetDataManager(std::move(intake));

  test::RecordingConsole console;
  stadium.SetMatchInfo("round 1");
  EXPECT_EQ(fake->handedOver, (std::vector<std::string>{"round 1"}));
  ASSERT_EQ(console.lines.size(), 1u);
  const std::string& line = console.lines[0];
  EXPECT_EQ(line.rfind("TotalTimeCost: ", 0), 0u);
  EXPECT_EQ(line.substr(line.size() - 3), "ms\t");
  EXPECT_TRUE(stadium.DataCalculationCompleted());

  // A description asking for a seek: not completed until a step has applied it.
  fake->controlData = 3;
  stadium.SetMatchInfo("again");
  EXPECT_FALSE(stadium.DataCalculationCompleted());
  EXPECT_TRUE(match.settingTime);
  Journal journal;
  stadium.AddEntityFactory("RuqFactory", std::make_shared<test::RecordingFactory>(journal));
  stadium.SetEntityFactory("RuqFactory");
  stadium.Start();
  stadium.Step(kStep);
  EXPECT_TRUE(stadium.DataCalculationCompleted());
  EXPECT_EQ(match.time, 3 * FieldConfig::TIME_SCALE + kStep * FieldConfig::TIME_SCALE);
}

TEST(StadiumTest, SkipWithoutAComputedPeriodOnlyStops) {
  Stadium stadium(CalculationMode::SingleThread);
  stadium.Start();
  stadium.Skip();
  EXPECT_FALSE(stadium.GetMatch().running);
  EXPECT_FALSE(stadium.GetMatch().skip);
  EXPECT_FALSE(stadium.GetEvents().has_value());
}

// The stance preview through a calculator double that lays one period with a cue per call.
class PreviewCalculator : public IMatchCalculator {
 public:
  PreviewCalculator(Match& m, Journal& j) : match(m), journal(j) {}
  void SetStanceData(std::shared_ptr<StanceCollection> sc) override { stanceData = std::move(sc); }
  void PlayStances(const std::vector<std::shared_ptr<Stance>>& stances) override {
    journal.push_back("PlayStances " + std::to_string(stances.size()) + " from " +
                      std::to_string(step));
    step += 5;
    test::AddRound(match, 1, 1, {}, {test::MakeEvent(journal, "cue", 0)});
  }
  int GetCalStep() const override { return step; }
  void SetCalStep(int s) override { step = s; }
  void RenewTeam(bool) override {}

  std::shared_ptr<StanceCollection> stanceData;

 private:
  Match& match;
  Journal& journal;
  int step = 40;
};

TEST(StadiumTest, EveryPreviewEmptiesAllTimelinesAndPlaysItsPeriod) {
  {
    // A match whose intake has no round calculator cannot take a stance library.
    Stadium bare(CalculationMode::SingleThread);
    bare.GetMatch().calculator = nullptr;
    EXPECT_THROW(bare.SetStanceData(nullptr), std::logic_error);
  }
  Stadium stadium(CalculationMode::SingleThread);
  Match& match = stadium.GetMatch();
  Journal journal;
  PreviewCalculator calculator(match, journal);
  match.calculator = &calculator;
  stadium.SetStanceData(nullptr);

  test::ApplyRoundZero(match, test::LineUps(1));
  stadium.AddEntityFactory("RuqFactory", std::make_shared<test::RecordingFactory>(journal));
  stadium.SetEntityFactory("RuqFactory");
  stadium.Start();
  test::RecordingConsole console;
  for (int preview = 0; preview < 2; ++preview) {
    SCOPED_TRACE(preview);
    journal.clear();
    console.lines.clear();
    stadium.PlayStances({nullptr, nullptr});
    EXPECT_EQ(match.time, 0);
    EXPECT_EQ(match.Periods().size(), 1u);
    EXPECT_EQ(match.actionList.Periods().size(), 1u);
    EXPECT_EQ(match.Home()->Players()[0]->Periods().size(), 1u);
    ASSERT_EQ(console.lines.size(), 2u);
    EXPECT_EQ(console.lines[0], "1\t");
    EXPECT_EQ(console.lines[1].rfind("TotalTimeCost: ", 0), 0u);
    for (int i = 0; i < 3; ++i) stadium.Step(kStep);
    EXPECT_EQ(journal, (Journal{"PlayStances 2 from 0", "Process cue", "DoEvent cue"}));
  }
}

}  // namespace
}  // namespace Tobra
