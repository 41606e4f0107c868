/*
 * Plays small hand-made matches through the Stadium facade and checks what each step, seek and
 * skip does. Rounds are laid on the match as periods holding events and commands. Stepping then
 * fires what is due and moves the players and the ball, while scripted events, models and
 * evaluators write lines into one shared journal. Its order is therefore the order of the calls.
 * The seek tests add a description of two rounds and a listener, and compare the replayed state
 * with the state of normal playback. A factory must be selected and the stadium started before
 * steps have any effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "match_engine/config/EntityConfig.h"
#include "match_engine/config/FieldConfig.h"
#include "match_engine/facade/Stadium.h"
#include "tests/match_engine/match_engine_test_support.h"
#include "tests/match_engine/playback_fixtures.h"

namespace Tobra {
namespace {

using test::AddRound;
using test::Journal;
using test::MakeEvent;

// Real seconds. A step moves the timeline by kStep * TIME_SCALE, that is 1.6 / 60 or about 0.0267,
// so steps start at 0, 0.0267, 0.0533, 0.08 and so on.
constexpr float kStep = 1.0f / 60.0f;

class PlaybackTest : public ::testing::Test {
 protected:
  // match is a reference into stadium, so stadium has to stay declared before it.
  PlaybackTest() : stadium(CalculationMode::SingleThread), match(stadium.GetMatch()) {
    factory = std::make_shared<test::RecordingFactory>(journal);
    stadium.AddEntityFactory("RuqFactory", factory);
    listener = std::make_shared<test::RecordingListener>();
  }

  // One listener is registered for every type, so its heard list keeps the order of notices across
  // types.
  void ListenToAll() {
    for (int t = 0; t < kEventTypeCount; ++t)
      stadium.AddListener(static_cast<EventType>(t), listener);
  }

  void StartWithFactory() {
    stadium.SetEntityFactory("RuqFactory");
    stadium.Start();
    // Drops whatever was written while starting, so that a test sees just the lines of its own
    // steps.
    journal.clear();
  }

  // Steps until the playback position reaches `until` (timeline seconds).
  void PlayTo(float until) {
    // Playback may stop or wait for a further period, and then time no longer grows. The guard
    // ends the loop in that case instead of hanging the test.
    for (int guard = 0; match.time < until && guard < 100000; ++guard) stadium.Step(kStep);
  }

  std::vector<std::string> Matching(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& line : journal) {
      // rfind with position 0 can match at the start of the line and nowhere else, so this is a
      // starts-with test.
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
  }

  Stadium stadium;
  Match& match;
  Journal journal;
  std::shared_ptr<test::RecordingFactory> factory;
  std::shared_ptr<test::RecordingListener> listener;
};

// With no round laid there is no period to play: time stays at 0 and neither call reaches a model.
TEST_F(PlaybackTest, WithoutAPeriodStepReturnsAtOnce) {
  StartWithFactory();
  stadium.Step(kStep);
  stadium.Update();
  EXPECT_EQ(match.time, 0);
  EXPECT_TRUE(journal.empty());
}

TEST_F(PlaybackTest, EventsFireInAppendOrderAtTheStepStartTime) {
  auto e1 = MakeEvent(journal, "e1", 0);
  auto e2 = MakeEvent(journal, "e2", 0.05f);
  // Stamped earlier but appended after e2: it waits for e2.
  auto e3 = MakeEvent(journal, "e3", 0.01f);
  // Due at 0.03, so the step starting at 0.0267 passes it by and the one starting at 0.0533 takes
  // it. Events of this second list come after those of the first and write no Text line.
  auto a1 = MakeEvent(journal, "a1", 0.03f);
  AddRound(match, 1, 10, {e1, e2, e3}, {a1});
  StartWithFactory();

  stadium.Step(kStep);
  EXPECT_EQ(journal, (Journal{"Process e1", "DoEvent e1", "Text e1"}));
  const float d = kStep * FieldConfig::TIME_SCALE;
  EXPECT_EQ(match.time, d);

  journal.clear();
  stadium.Step(kStep);  // starts at 0.0267: nothing is due
  EXPECT_TRUE(journal.empty());
  stadium.Step(kStep);  // starts at 0.0533
  EXPECT_EQ(journal, (Journal{"Process e2", "DoEvent e2", "Text e2", "Process e3", "DoEvent e3",
                              "Text e3", "Process a1", "DoEvent a1"}));
  // Added up rather than written as 3 * d, because the match sums its steps and the comparison is
  // exact; a product may round differently.
  EXPECT_EQ(match.time, d + d + d);
}

// Period ends are positions on the whole timeline, not lengths: period 1 runs to 0.05 and period 2
// from there to 0.1. r2 at 0.06 fires in the step that starts at 0.08.
TEST_F(PlaybackTest, PeriodsSwitchAtTheirEndAndPlaybackWaitsAtTheLast) {
  AddRound(match, 1, 0.05f, {MakeEvent(journal, "r1", 0)});
  AddRound(match, 2, 0.1f, {MakeEvent(journal, "r2", 0.06f)});
  StartWithFactory();

  PlayTo(0.1f);
  EXPECT_EQ(match.CurrentPeroid(), 2);
  EXPECT_EQ(match.actionList.CurrentPeroid(), 2);
  EXPECT_EQ(Matching("Process"), (Journal{"Process r1", "Process r2"}));
  const float stoppedAt = match.time;
  EXPECT_GE(stoppedAt, 0.1f);
  // No period follows, so the step leaves the time alone. Playback is waiting, not stopped: laying
  // period 3 is enough to make the next step go on.
  stadium.Step(kStep);
  EXPECT_EQ(match.time, stoppedAt);

  AddRound(match, 3, 1, {MakeEvent(journal, "r3", 0)});
  stadium.Step(kStep);
  EXPECT_EQ(match.CurrentPeroid(), 3);
  EXPECT_GT(match.time, stoppedAt);
  EXPECT_EQ(Matching("Process").back(), "Process r3");
}

TEST_F(PlaybackTest, AHiddenDisplayIdlesTheModelsAndStopsTheEntities) {
  test::ApplyRoundZero(match, test::LineUps(1));
  auto hide = MakeEvent(journal, "hide", 0);
  // The handler sets the flag as well as the new state. The step applies the change to the models
  // once and then clears the flag, which the check after the first step confirms.
  hide->onProcess = [](Match& m) {
    m.SetDisplayStateChanged(true);
    m.AnimationOff();
  };
  auto show = MakeEvent(journal, "show", 0.03f);
  show->onProcess = [](Match& m) {
    m.SetDisplayStateChanged(true);
    m.AnimationOn();
  };
  AddRound(match, 1, 10, {hide, show});
  StartWithFactory();

  stadium.Step(kStep);
  EXPECT_EQ(Matching("Idle"), (Journal{"Idle m1:h1", "Idle m2:a1", "Idle b1"}));
  EXPECT_FALSE(match.DisplayStateChanged());
  // Starts at 0.0267, before show is due at 0.03, so the models stay hidden for one more step.
  stadium.Step(kStep);
  EXPECT_TRUE(Matching("Display").empty());
  stadium.Step(kStep);
  EXPECT_EQ(Matching("Display"), (Journal{"Display m1:h1", "Display m2:a1", "Display b1"}));
}

// Stands in for the player movement. It shifts X by 1 per evaluation, so a position reveals how
// often it ran and from which start, and it logs the command time and the time passed in. The
// journal must outlive it.
class CountingPlayerEvaluator : public IPlayerEvaluator {
 public:
  explicit CountingPlayerEvaluator(Journal& j) : journal(j) {}
  void ExeStep(const Command& command, CVector3& position, CVector3& speed, CVector3& face,
               float time) const override {
    journal.push_back("Eval " + FloatText(command.time) + "@" + FloatText(time));
    position.SetX(position.X() + 1);
    speed = command.Speed();
    face = command.TurnTo();
  }
  Journal& journal;
};

class RecordingGround : public IBallEvaluator {
 public:
  explicit RecordingGround(Journal& j) : journal(j) {}
  void CalculatePosition(const Command&, CVector3& position, CVector3&, float deltaTime) override {
    journal.push_back("Ball +" + FloatText(deltaTime));
    // Stores the elapsed time in Z, so the ball's position tells how long its command has been
    // running.
    position.SetZ(deltaTime);
  }
  Journal& journal;
};

TEST_F(PlaybackTest, EntitiesFollowTheirLatestDueCommandHomeThenAwayThenBall) {
  test::ApplyRoundZero(match, test::LineUps(2), std::make_unique<RecordingGround>(journal));
  match.playerEvaluator = std::make_shared<CountingPlayerEvaluator>(journal);
  AddRound(match, 1, 10, {});
  Player* h1 = match.Home()->Players()[0];
  Player* a2 = match.Away()->Players()[1];
  // first and second are both due at 0, which makes the step choose between them. later becomes
  // due at 0.02, in the second step.
  auto first = test::MakeCommand(0, CVector3(5, 5, 0), CVector3(0, 1, 0));
  auto second = test::MakeCommand(0, CVector3(7, 5, 0), CVector3(1, 0, 0));
  auto later = test::MakeCommand(0.02f, CVector3(9, 5, 0), CVector3(-1, 0, 0));
  // Command periods were laid empty; fill h1's and a2's and the ball's.
  auto fill = [](Entity& e, std::vector<std::shared_ptr<Command>> cmds) {
    for (const auto& p : e.Periods()) {
      for (const auto& c : cmds) p->Add(c);
    }
  };
  // The period laid by AddRound is replaced, not filled, so h1 has exactly these three commands.
  h1->ClearPeriods();
  h1->AddPeriod(test::CommandPeriod(1, 10, {first, second, later}));
  fill(*a2, {test::MakeCommand(0, CVector3(50, 20, 0), CVector3(1, 0, 0))});
  fill(*match.GetBall(), {test::MakeCommand(0, CVector3(55, 37.5f, 0))});
  StartWithFactory();

  stadium.Step(kStep);
  // h2 and a1 have no command yet: not evaluated, still off the pitch.
  EXPECT_EQ(journal, (Journal{"Turn m1:h1", "Eval 0@0", "Turn m4:a2", "Eval 0@0", "Ball +0"}));
  // -1000 is the coordinate of an entity that has not yet taken a command.
  EXPECT_EQ(match.Home()->Players()[1]->Position().X(), -1000);
  EXPECT_EQ(match.Away()->Players()[0]->Position().Y(), -1000);
  // Only the second of the two commands due at 0 counts; the entity starts from a copy.
  EXPECT_EQ(h1->CurrentCommand(), second);
  // The evaluator moved the entity from 7 to 8. The command still holds 7, which matters because a
  // replay takes the same command again.
  EXPECT_EQ(h1->Position().X(), 8);
  EXPECT_EQ(second->Position().X(), 7);
  // The first turn starts from the zero facing: a quarter turn, not to the left.
  auto& model = *factory->playerModels[0];
  ASSERT_EQ(model.turns.size(), 1u);
  EXPECT_EQ(model.turns[0].theta, std::numbers::pi_v<float> / 2);
  EXPECT_EQ(model.turns[0].time, 0.25f);
  EXPECT_FALSE(model.turns[0].left);

  journal.clear();
  stadium.Step(kStep);
  // At 0.0267 the command of 0.02 is taken: facing (1,0,0) turns to (-1,0,0).
  EXPECT_EQ(h1->CurrentCommand(), later);
  ASSERT_EQ(model.turns.size(), 2u);
  // The two facings are opposite, so the angle is a full pi, and the duration is that angle
  // divided by AV.
  EXPECT_EQ(model.turns[1].theta, std::numbers::pi_v<float>);
  EXPECT_EQ(model.turns[1].time, std::numbers::pi_v<float> / EntityConfig::AV);
  // The ball's command started at 0 and the second step starts one step length later, so Z is
  // about 0.0267.
  EXPECT_EQ(match.GetBall()->Position().Z(), kStep * FieldConfig::TIME_SCALE);

  // A player without a model is not stepped.
  h1->model.reset();
  journal.clear();
  stadium.Step(kStep);
  // The one line left is a2's. h1 has lost his model, and h2 and a1 still have no command.
  EXPECT_EQ(Matching("Eval").size(), 1u);
}

TEST_F(PlaybackTest, UpdatePushesTheModelsThenTheClock) {
  test::ApplyRoundZero(match, test::LineUps(1));
  match.timeRate = 0.05f;
  match.timer.AddTime(0, 0, true);
  AddRound(match, 1, 10, {});
  StartWithFactory();
  stadium.Update();
  // Before the first step the current period ends at 0: nothing to update yet.
  EXPECT_TRUE(journal.empty());
  stadium.Step(kStep);
  stadium.Update();
  EXPECT_EQ(journal, (Journal{"Update m1:h1", "Update m2:a1", "Update b1"}));
  const float d = kStep * FieldConfig::TIME_SCALE;
  // The clock undoes the time scale and then divides by the rate: 0.0267 / 1.6 / 0.05 is about
  // 0.333. The expected value repeats the same divisions so that the exact comparison holds.
  EXPECT_EQ(stadium.Time(), d / FieldConfig::TIME_SCALE / 0.05f);
}

// A description of two rounds with events that count goals and leave read-out forms.
class SeekTest : public PlaybackTest {
 protected:
  void SetUp() override {
    // A goal adds to the score whenever the event is processed, so an event replayed twice or a
    // score not reset shows up as a wrong count.
    auto goal = [](Match& m) { m.AddScore(TeamEnum::Home); };
    a = MakeEvent(journal, "A", 0);
    a->onProcess = goal;
    a->json = R"({"e":"A"})";
    a->text = R"({"t":"A"})";
    b = MakeEvent(journal, "B", 1);
    b->json = R"({"e":"B"})";
    c = MakeEvent(journal, "C", 2.5f);
    c->text = R"({"t":"C"})";
    d = MakeEvent(journal, "D", 3.5f, EventType::Goal);
    d->onProcess = goal;
    d->json = R"({"e":"D"})";
    late = MakeEvent(journal, "late", 3.9f);
    // The callback lays the line-ups and both rounds from a to late, so these must be set before
    // SetMatchInfo hands over the description. The text itself is ignored.
    match.SetDataManager(
        std::make_unique<test::FakeIntake>(match, [this](Match& m, const std::string&) {
          test::ApplyRoundZero(m, test::LineUps(2));
          AddRound(m, 1, 2, {a, b});
          AddRound(m, 2, 4, {c, d, late});
        }));
    ListenToAll();
    stadium.SetMatchInfo("description");
    StartWithFactory();
    // Notices sent while the description was read or playback started are dropped here.
    listener->heard.clear();
  }

  // Writes each notice as type/team, for example 28/0 for a Goal of team 0, or type/none when it
  // came without a payload.
  std::vector<std::string> Heard() const {
    std::vector<std::string> out;
    for (const auto& h : listener->heard) {
      out.push_back(std::to_string(static_cast<int>(h.type)) +
                    (h.args ? "/" + std::to_string(static_cast<int>(h.args->teamId)) : "/none"));
    }
    return out;
  }

  std::shared_ptr<test::ScriptedEvent> a, b, c, d, late;
};

// A seek is first stored: 1.875 real seconds times 1.6 gives 3.0 on the timeline. Until a step
// applies it, Update pushes neither models nor clock, and the read-out of events has no value yet.
TEST_F(SeekTest, SetTimeWaitsForTheNextStep) {
  stadium.Step(kStep);
  stadium.Update();
  const float clock = stadium.Time();
  journal.clear();
  stadium.SetTime(1.875f);  // timeline 3.0
  EXPECT_EQ(match.timeToBeSet, 3.0f);
  stadium.Update();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(stadium.Time(), clock);
  EXPECT_FALSE(match.GetEvents().has_value());
}

TEST_F(SeekTest, TheNextStepReplaysUpToTheTargetAndNotifiesTheReadOuts) {
  stadium.Step(kStep);
  journal.clear();
  stadium.SetTime(1.875f);
  stadium.Step(kStep);

  // Models of every player are dropped, then periods 1 and 2 are replayed up to 3.0 without
  // DoEvent or Text.
  EXPECT_EQ(Matching("Destroy").size(), 4u);
  // A at 0, B at 1 and C at 2.5 lie before the target of 3.0; D at 3.5 does not.
  EXPECT_EQ(Matching("Process"), (Journal{"Process A", "Process B", "Process C"}));
  EXPECT_TRUE(Matching("DoEvent").empty());
  EXPECT_TRUE(Matching("Text").empty());
  EXPECT_EQ(match.GetEvents(), R"([{"e":"A"},{"e":"B"}])");
  EXPECT_EQ(match.GetText(), R"([{"t":"A"},{"t":"C"}])");
  // A has been processed twice, in the first step and in the replay. The score is 1 because the
  // seek starts again from round 0.
  EXPECT_EQ(stadium.GetScore(1), 1);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"36/1", "36/2", "41/1", "41/2", "37/none", "38/none",
                                               "40/1", "40/2", "35/1", "35/2"}));
  EXPECT_FALSE(match.settingTime);
  EXPECT_TRUE(stadium.DataCalculationCompleted());
  // The step that applies the seek also plays on, so it ends one step length past the target.
  EXPECT_EQ(match.time, 3.0f + kStep * FieldConfig::TIME_SCALE);

  // Playback goes on from the target: D fires with its notification.
  listener->heard.clear();
  PlayTo(3.6f);
  EXPECT_EQ(Matching("DoEvent"), (Journal{"DoEvent D"}));
  EXPECT_EQ(Heard(), (std::vector<std::string>{"28/0"}));
  // The listener gets the event's own payload object, not a copy.
  EXPECT_EQ(listener->heard[0].args, d->args);
  EXPECT_EQ(stadium.GetScore(1), 2);
}

TEST_F(SeekTest, SeekingBackRestartsFromRoundZero) {
  PlayTo(3.6f);
  EXPECT_EQ(stadium.GetScore(1), 2);
  // Set by hand to show that going back clears the penalty scores and the field flag too, not just
  // what the events changed.
  match.homePenaltyScore = {1};
  match.FieldChanged = true;
  stadium.SetTime(0.5f / FieldConfig::TIME_SCALE);
  stadium.Step(kStep);
  // The target is 0.5, so A counts again and D's goal is gone.
  EXPECT_EQ(stadium.GetScore(1), 1);
  EXPECT_TRUE(match.homePenaltyScore.empty());
  EXPECT_FALSE(stadium.FieldChanged());
  EXPECT_EQ(match.GetEvents(), R"([{"e":"A"}])");
  EXPECT_EQ(match.CurrentPeroid(), 1);
  EXPECT_EQ(match.Home()->Players().size(), 2u);
}

TEST_F(SeekTest, PlayingOnAfterASeekBackActsOnLaterPeriodsAgain) {
  PlayTo(3.6f);
  stadium.SetTime(0.5f / FieldConfig::TIME_SCALE);
  stadium.Step(kStep);
  journal.clear();
  listener->heard.clear();
  PlayTo(3.6f);
  // A was already processed by the seek to 0.5 and does not fire again. B, C and D have fired
  // before the seek and must act anew, which brings the score from 1 back to 2.
  EXPECT_EQ(Matching("DoEvent"), (Journal{"DoEvent B", "DoEvent C", "DoEvent D"}));
  EXPECT_EQ(stadium.GetScore(1), 2);
}

TEST_F(SeekTest, NothingToReplayGivesEmptyArrays) {
  // Moves the first event behind the target of 0. After a seek the read-outs are empty arrays,
  // unlike the missing value before any seek.
  a->time = 0.5f;
  stadium.SetTime(0);
  stadium.Step(kStep);
  EXPECT_EQ(match.GetEvents(), "[]");
  EXPECT_EQ(match.GetText(), "[]");
}

TEST_F(SeekTest, ATargetJustPastAPeriodEndStillSelectsThatPeriod) {
  // With the skip flag set the seek is applied inside SetTime, so the selection can be seen
  // before a step moves on.
  match.skip = true;
  // Period 1 ends at 2. A target of 2.009 still counts as period 1, while 2.02 below selects
  // period 2, so a small margin applies at the end of a period.
  stadium.SetTime(2.009f / FieldConfig::TIME_SCALE);
  EXPECT_EQ(match.CurrentPeroid(), 1);
  EXPECT_FALSE(match.skip);
  // Applying the seek has cleared the flag, so it must be set again for the second one.
  match.skip = true;
  stadium.SetTime(2.02f / FieldConfig::TIME_SCALE);
  EXPECT_EQ(match.CurrentPeroid(), 2);
  EXPECT_EQ(match.GetEvents(), R"([{"e":"A"},{"e":"B"}])");
}

// Neither NaN nor an infinity may become a playback position, since the time could not recover
// from it. Such a call leaves no pending seek behind.
TEST_F(SeekTest, NonFiniteTargetsAreIgnored) {
  stadium.SetTime(std::nanf(""));
  stadium.SetTime(INFINITY);
  stadium.SetTime(-INFINITY);
  EXPECT_FALSE(match.settingTime);
  stadium.Step(kStep);
  EXPECT_FALSE(match.GetEvents().has_value());
  EXPECT_TRUE(std::isfinite(match.time));
}

TEST_F(SeekTest, ASeekAtTheEndOfTheComputedTimelineWaitsForTheNextPeriod) {
  PlayTo(4);
  stadium.SetTime(0);
  stadium.Step(kStep);
  // Playback stands at the end of period 2 with nothing after it. The seek stays pending, even
  // though its target lies in period 1, until a third period is laid.
  EXPECT_TRUE(match.settingTime);
  AddRound(match, 3, 6, {});
  stadium.Step(kStep);
  EXPECT_FALSE(match.settingTime);
  EXPECT_EQ(match.CurrentPeroid(), 1);
}

TEST_F(SeekTest, SkipReplaysEverythingStopsAndRepeatsIdentically) {
  // No step has run before this. Skip replays both periods itself, to the end of the last one, and
  // then stops the match.
  stadium.Skip();
  EXPECT_FALSE(match.running);
  EXPECT_EQ(match.CurrentPeroid(), 2);
  const auto events = match.GetEvents();
  const auto texts = match.GetText();
  EXPECT_EQ(events, R"([{"e":"A"},{"e":"B"},{"e":"D"}])");
  EXPECT_EQ(texts, R"([{"t":"A"},{"t":"C"}])");
  EXPECT_EQ(stadium.GetScore(1), 2);
  EXPECT_EQ(Matching("DoEvent").size(), 0u);

  journal.clear();
  stadium.Skip();
  EXPECT_EQ(match.GetEvents(), events);
  EXPECT_EQ(match.GetText(), texts);
  // Still 2 and not 4, because the second run also begins from round 0.
  EXPECT_EQ(stadium.GetScore(1), 2);
  // late has no read-out forms, so this list is the one place where its replay can be seen.
  EXPECT_EQ(Matching("Process"),
            (Journal{"Process A", "Process B", "Process C", "Process D", "Process late"}));
  // Stopped: further steps change nothing.
  const float at = match.time;
  stadium.Step(kStep);
  EXPECT_EQ(match.time, at);
}

TEST_F(SeekTest, AShowOrHideDuringTheReplayIsNotified) {
  // B is due at 1, before the target of 3.0, so the display changes in the middle of the replay.
  b->onProcess = [](Match& m) {
    m.SetDisplayStateChanged(true);
    m.AnimationOff();
  };
  stadium.SetTime(1.875f);
  stadium.Step(kStep);
  ASSERT_FALSE(listener->heard.empty());
  EXPECT_EQ(listener->heard[0].type, EventType::EntitiesHide);
  EXPECT_EQ(listener->heard[0].args, nullptr);
  // The hide notice comes first, followed by the usual ten that a seek sends.
  EXPECT_EQ(listener->heard.size(), 11u);
}

TEST_F(PlaybackTest, RestartTakesTheRoundZeroLineUpsCountersAndTactics) {
  test::ApplyRoundZero(match, test::LineUps(3));
  ASSERT_EQ(match.Home()->Players().size(), 3u);
  EXPECT_EQ(match.Home()->Substitutions().size(), 1u);
  EXPECT_EQ(match.Home()->Substitutions()[0]->posId, 60);
  EXPECT_EQ(match.homeSwitchCount, (std::vector<int>{3, 3}));
  EXPECT_EQ(match.awaySwitchCount, (std::vector<int>{2, 3}));
  EXPECT_EQ(stadium.Tactics(1), "[[3],[1,2]]");
  EXPECT_EQ(stadium.Tactics(2), "[[0]]");
  EXPECT_EQ(stadium.Tactics(0), "[[0]]");

  // Changes the match's own values. InitMatch must bring back the old ones, which works because
  // the round keeps its data apart from them.
  match.homeTactics[0][0] = 9;
  match.homeSwitchCount[1] = 1;
  match.homeScore = 4;
  match.InitMatch();
  EXPECT_EQ(stadium.Tactics(1), "[[3],[1,2]]");
  EXPECT_EQ(match.homeSwitchCount, (std::vector<int>{3, 3}));
  EXPECT_EQ(stadium.GetScore(1), 0);
  // The map covers three players on the field and one substitute, whereas Players() lists the
  // field alone.
  EXPECT_EQ(match.Home()->PlayersMap().size(), 4u);
  EXPECT_EQ(&match.Home()->GetPlayerByPlayerId("h2"), match.Home()->Players()[1]);
  EXPECT_THROW(match.Home()->GetPlayerByPlayerId("a1"), std::out_of_range);
}

TEST_F(PlaybackTest, ALineUpThatRepeatsAnIdFails) {
  auto round = test::LineUps(2);
  // The repeated id is split between the field and the bench, so ids must be unique across both
  // lists.
  round->home->subPlayersData[0].playerId = "h1";
  match.initData = round;
  EXPECT_THROW(match.InitMatch(), std::invalid_argument);
}

TEST_F(PlaybackTest, EachMatchHasItsOwnGenerator) {
  Stadium other(CalculationMode::SingleThread);
  // Both start from seed 0.
  EXPECT_NEAR(match.random.NextDouble(), 0.920463917274244, 1e-15);
  other.GetMatch().SetRandomSeed(5);
  other.GetMatch().random.NextDouble();
  // This is the second number for seed 0. Seeding and drawing in the other match has not moved
  // this sequence.
  EXPECT_NEAR(match.random.NextDouble(), 0.2566517648550923, 1e-16);
  match.SetRandomSeed(0);
  EXPECT_NEAR(match.random.NextDouble(), 0.920463917274244, 1e-15);
}

TEST_F(PlaybackTest, ReadOutsOfTheMatchState) {
  EXPECT_EQ(
      stadium.Statistics(),
      R"({"home":[0.5,0,0,0,1,0,0,0,0,0,0,0,0,0,0],"away":[0.5,0,0,0,1,0,0,0,0,0,0,0,0,0,0]})");
  EXPECT_EQ(stadium.PlayerStatistics(), R"({"home":[],"away":[]})");
  EXPECT_EQ(stadium.GetPenaltyScore(), R"({"home":[],"away":[]})");
  EXPECT_EQ(stadium.Duties(1), "[]");
  EXPECT_EQ(stadium.Tactics(1), "[]");

  match.awayPlayersStatistics.Add(
      0, {{"a1", 0.5f, 1, 0, 7.25f}, {"a2", 1, 0, 2, 6}, {"a3", 0, 0, 0, 0}});
  // The first argument is the timeline position from which an entry counts. This one starts at 1,
  // so it stays hidden while the time is 0.
  match.homePlayersStatistics.Add(1, {{"h1", 0.25f, 0, 0, 6.5f}, {"h2", 1, 1, 1, 8}});
  match.homeStatistics.Add(1, {0.6f, 3});
  match.homeDuty.Add(0, {{"h1"}, {"h2", "h3"}});
  match.homePenaltyScore = {1};
  match.awayPenaltyScore = {2, 0};
  // At the playback position 0 only the away team has player statistics.
  EXPECT_EQ(
      stadium.PlayerStatistics(),
      R"({"home":[],"away":[{"playerId":"a1","physical":0.5,"goal":1,"assist":0,"score":7.25},)"
      R"({"playerId":"a2","physical":1,"goal":0,"assist":2,"score":6},)"
      R"({"playerId":"a3","physical":0,"goal":0,"assist":0,"score":0}]})");
  EXPECT_EQ(stadium.Duties(1), R"([["h1"],["h2","h3"]])");
  EXPECT_EQ(stadium.Duties(2), "[]");
  EXPECT_EQ(stadium.GetPenaltyScore(), R"({"home":[1],"away":[2,0]})");
  match.time = 1;
  EXPECT_EQ(
      stadium.PlayerStatistics().rfind(
          R"({"home":[{"playerId":"h1","physical":0.25,"goal":0,"assist":0,"score":6.5},{)", 0),
      0u);
  // At time 1 the home entry replaces the defaults as a whole, two values instead of fifteen. The
  // away side has no entry and keeps its defaults.
  EXPECT_EQ(stadium.Statistics(), R"({"home":[0.6,3],"away":[0.5,0,0,0,1,0,0,0,0,0,0,0,0,0,0]})");
}

}  // namespace
}  // namespace Tobra
