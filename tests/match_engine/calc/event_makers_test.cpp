// The event makers: stamps, clock values, the lists they append to and the draws they cause.
#include <gtest/gtest.h>

#include <functional>

#include "tests/match_engine/calc/calc_fixtures.h"
#include "tests/match_engine/calc/lifecycle_support.h"
#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/events/ActionEvents.h"
#include "match_engine/events/CommentaryEvents.h"
#include "match_engine/events/NotificationEvents.h"
#include "match_engine/timeline/Match.h"

namespace Tobra {
namespace {

using test::DrawsBetween;
using test::Name;
using test::Names;
using Strings = std::vector<std::string>;

// Checks what the event makers of MatchCalculator leave behind: which list receives an event,
// which stamp and clock value it carries, and how many random draws it costs. The fixture seeds
// the generator, gives both sides an empty team and moves the calculator to step 50, so the
// current time is 10 unless a test moves the timeline. Tests call the makers directly on mc and
// read back mc.events or mc.actionEvents.
class EventMakersTest : public ::testing::Test {
 protected:
  EventMakersTest() {
    match.Init(CalculationMode::SingleThread);
    match.SetRandomSeed(2024);
    match.timeRate = 0.05f;
    mc.SetTeam(test::MakeTeam(mc, TeamEnum::Home, {}), true);
    mc.SetTeam(test::MakeTeam(mc, TeamEnum::Away, {}), false);
    mc.ball = std::make_unique<BallCalculator>();
    mc.InitSortableList(3);
    mc.SetCalStep(50);  // timeline 10
  }

  // Reads the event at the end of the list, so at least one must have been filed; on an empty list
  // the index Count() - 1 would be out of range. PeriodClocks calls it right after each maker,
  // which makes the newest event the last one.
  const Event& Last() const { return *(*mc.events)[mc.events->Count() - 1]; }

  Match match;
  // Stands after match because members are initialized in declaration order and this one is built
  // from match. Destruction runs the other way, so match outlives it.
  MatchCalculator mc{match};
};

// The expected values hold two rules. Makers that start a period after the first (second half,
// extra time, penalties) round the clock down to a whole hundred, 2734.5 giving 2700, while
// MatchStart keeps it as it is. Makers that end a period add a fixed amount: 60 for SecondHalfEnd,
// so 2794.5, and nothing for FirstHalfEnd.
TEST_F(EventMakersTest, PeriodClocks) {
  // A running clock from 2700 at timeline 0: 2734.5 at timeline 34.5 / 12.5 = 2.76.
  match.timer.AddTime(0, 2700, true);
  mc.TimeLine(2.76f);
  // The table compares floats exactly, so the expected clock comes from the timer itself with the
  // fixture's rate of 0.05 and not from the literal, which is matched only within 0.001.
  const float clock = match.timer.GetTime(2.76f, 0.05f);
  ASSERT_NEAR(clock, 2734.5f, 1e-3);
  struct Case {
    std::function<void()> make;
    std::string name;
    float gameTime;
  };
  const std::vector<Case> cases = {
      {[&] { mc.MatchStart(); }, "MatchStart", clock},
      {[&] { mc.SecondHalfStart(); }, "SecondHalfStart", 2700},
      {[&] { mc.ExFirstHalfStart(); }, "ExtraFirstStart", 2700},
      {[&] { mc.ExSecondHalfStart(); }, "ExtraSecondStart", 2700},
      {[&] { mc.PenaltyStart(); }, "PenaltyStart", 2700},
      {[&] { mc.MatchEnd(); }, "MatchEnd", clock + 15},
      {[&] { mc.FirstHalfEnd(); }, "MiddleEnd", clock},
      {[&] { mc.SecondHalfEnd(); }, "SecondHalfEnd", clock + 60},
      {[&] { mc.ExFirstHalfEnd(); }, "ExtraFirstEnd", clock + 15},
      {[&] { mc.ExSecondHalfEnd(); }, "ExtraSecondEnd", clock + 15},
      {[&] { mc.DisplayModels(TeamEnum::Away); }, "Display", clock},
      {[&] { mc.HideModels(); }, "Hide", clock},
      {[&] { mc.Ready(); }, "Ready", clock},
      {[&] { mc.CornerStart(TeamEnum::Home); }, "Corner", clock},
      {[&] { mc.FreeKickStart(TeamEnum::Away); }, "FreeKick", clock},
      {[&] { mc.AllinEvent(TeamEnum::Away); }, "Allin", clock},
  };
  for (const Case& c : cases) {
    c.make();
    EXPECT_EQ(Name(Last()), c.name);
    EXPECT_EQ(Last().time, 2.76f) << c.name;
    EXPECT_EQ(Last().args->gameTime, c.gameTime) << c.name;
  }
  // A later period that starts on a whole hundred keeps it.
  match.timer.AddTime(3, 5400, false);
  mc.TimeLine(3);
  mc.ExFirstHalfStart();
  EXPECT_EQ(Last().args->gameTime, 5400);
}

// Makers draw from the same generator as the rest of the calculation, so one draw more or less in
// a maker would shift every later random choice made from the same seed.
TEST_F(EventMakersTest, DrawsPerMaker) {
  const std::string p = "p";
  struct Case {
    std::string name;
    std::function<void()> make;
    int draws;
  };
  const std::vector<Case> cases = {
      {"Pass", [&] { mc.Pass(TeamEnum::Home, p, p, PassType::ShortPass); }, 1},
      {"Pass at", [&] { mc.Pass(TeamEnum::Home, p, p, 4.0f, PassType::LongPass); }, 1},
      {"Goal", [&] { mc.Goal(TeamEnum::Home, p, "", p); }, 1},
      {"Break at", [&] { mc.Break(TeamEnum::Away, p, p, 4.0f); }, 1},
      {"Break", [&] { mc.Break(TeamEnum::Away, p, p); }, 1},
      {"Steal", [&] { mc.Steal(TeamEnum::Away, p, p); }, 1},
      {"Steal at", [&] { mc.Steal(TeamEnum::Away, p, p, 4.0f); }, 1},
      {"PenaltyGoal", [&] { mc.PenaltyGoal(TeamEnum::Home, p, p, 1); }, 1},
      {"PenaltyFailed", [&] { mc.PenaltyFailed(TeamEnum::Home, p, p, 1); }, 1},
      {"Hurt", [&] { mc.Hurt(TeamEnum::Home, p); }, 1},
      {"Injury", [&] { mc.Injury(TeamEnum::Home, p); }, 1},
      {"Shoot", [&] { mc.Shoot(TeamEnum::Home, p, ShootType::Head); }, 0},
      {"Shoot at", [&] { mc.Shoot(TeamEnum::Home, p, 4.0f, ShootType::LongShoot); }, 0},
      {"Save", [&] { mc.Save(TeamEnum::Home, p); }, 0},
      {"ShootAside", [&] { mc.ShootAside(TeamEnum::Home, p, p, ShootAsideType::Fly); }, 0},
      {"Foul", [&] { mc.Foul(p, p, TeamEnum::Home); }, 0},
      {"Skill", [&] { mc.Skill(TeamEnum::Home, "S1", p); }, 0},
      {"Shine", [&] { mc.Shine(TeamEnum::Home, p, 1, 2); }, 0},
      {"Tail", [&] { mc.Tail(true); }, 0},
      {"Highlight", [&] { mc.Highlight(TeamEnum::Home, p); }, 0},
      {"MarkEvent", [&] { mc.MarkEvent(TeamEnum::Home, p); }, 0},
      {"PenaltyRoundStart", [&] { mc.PenaltyRoundStart(2); }, 0},
      {"UpdatePenaltyScore", [&] { mc.UpdatePenaltyScore(); }, 0},
      {"UpdatePlayerStatus", [&] { mc.UpdatePlayerStatus(TeamEnum::Away, {p}); }, 0},
      {"Switch", [&] { mc.Switch({"a"}, {"b"}, {31}, TeamEnum::Home); }, 0},
  };
  for (const Case& c : cases) {
    // Has to be a copy, not a reference: the maker advances the calculator's generator, and
    // DrawsBetween steps this copy forward until both agree. For Pass that takes one step, for
    // Shoot none.
    const Random before = mc.GetRandom();
    c.make();
    EXPECT_EQ(DrawsBetween(before, mc.GetRandom()), c.draws) << c.name;
  }
}

TEST_F(EventMakersTest, GoalAtATimeAddsTheScoreUpdateWithTheSameStamp) {
  match.timer.AddTime(0, 0, true);
  // Index of the first event the call adds: the goal lands here and the score update directly
  // behind it. With equal stamps, only the position tells which comes first.
  const size_t before = mc.events->Count();
  mc.Goal(TeamEnum::Away, "shooter", "", "keeper", 4.5f);
  ASSERT_EQ(mc.events->Count(), before + 2);
  const Event& goal = *(*mc.events)[before];
  const Event& score = *(*mc.events)[before + 1];
  EXPECT_EQ(Name(goal), "Goal");
  EXPECT_EQ(Name(score), "UpdateScore");
  // The time passed in wins over the calculator's current 10, and the clock value is taken at 4.5
  // as well.
  EXPECT_EQ(goal.time, 4.5f);
  EXPECT_EQ(score.time, 4.5f);
  EXPECT_EQ(goal.args->gameTime, match.timer.GetTime(4.5f, 0.05f));
  EXPECT_EQ(score.args->gameTime, goal.args->gameTime);
  EXPECT_EQ(score.args->teamId, TeamEnum::Away);
  // The id list does not follow the argument order: the third argument comes second and the second
  // argument last.
  EXPECT_EQ(*goal.args->playerIds, (Strings{"shooter", "keeper", ""}));
}

TEST_F(EventMakersTest, ListsAndStamps) {
  // An empty tactics list files nothing, which the count of 0 confirms; with one entry, further
  // down, the same call files an UpdateTactics.
  mc.UpdateTactics({}, TeamEnum::Home);
  // The three card makers only build and return their event; filing it is left to the caller.
  // Injury does both and returns the very pointer it put into the list.
  auto yellow = mc.Yellow(TeamEnum::Home, "p");
  auto red = mc.Red(TeamEnum::Home, "p");
  auto doubleYellow = mc.DoubleYellow(TeamEnum::Away, "p");
  EXPECT_EQ(mc.events->Count(), 0u);
  ASSERT_TRUE(yellow && red && doubleYellow);
  EXPECT_EQ(yellow->time, 10);
  EXPECT_EQ(doubleYellow->args->teamId, TeamEnum::Away);

  auto injury = mc.Injury(TeamEnum::Home, "p");
  EXPECT_EQ((*mc.events)[0], injury);
  mc.UpdateTactics({test::TacticsOf(TeamEnum::Home, 0, 1)}, TeamEnum::Home);
  mc.Refine("p", 31, TeamEnum::Home);
  // The first list comes on, the second goes off, and the slots belong to the first list by
  // position. One call therefore files the Switch and then a Refine for a at 30 and for b at 52.
  mc.Switch({"a", "b"}, {"c", "d"}, {30, 52}, TeamEnum::Away);
  mc.BindModels();
  EXPECT_EQ(Names(*mc.events), (Strings{"Injury", "UpdateTactics", "Refine p 31", "Switch",
                                        "Refine a 30", "Refine b 52", "Bind"}));
  EXPECT_EQ((*mc.events)[1]->time, 10);
  EXPECT_EQ((*mc.events)[2]->time, 0);
  EXPECT_EQ((*mc.events)[3]->time, 10);
  EXPECT_EQ((*mc.events)[4]->time, 0);
  EXPECT_EQ((*mc.events)[6]->time, 10);
  EXPECT_EQ(*(*mc.events)[3]->args->playerIds, (Strings{"a", "b", "c", "d"}));
  EXPECT_EQ(mc.actionEvents->Count(), 0u);

  // A slot change fires together with the event filed before it, whatever its own time.
  auto list = mc.events;
  // Positions 2, 4 and 5 carry time 0, yet reading until 9.9 yields nothing: the first event,
  // Injury at 10, holds back those behind it. Reading until 10 releases all seven. Sorting by time
  // would put the slot changes ahead of their Switch.
  EXPECT_TRUE(list->GetNextUntil(9.9f).empty());
  EXPECT_EQ(list->GetNextUntil(10).size(), 7u);
}

TEST_F(EventMakersTest, ActionCuesGoToTheActionList) {
  auto speed = std::make_shared<CVector3>(5, -2, 3);
  auto endPos = std::make_shared<CVector3>(31, 20, 0);
  auto face = std::make_shared<CVector3>(1, 0, 0);
  auto endSpeed = std::make_shared<CVector3>();
  CVector3 point(30, 20, 0);
  mc.PassActionEvent(7.5f, "p", TeamEnum::Home, PassTypeEnum::LongPass, point, speed, 1.1f, endPos,
                     face, endSpeed);
  mc.ShootActionEvent(8, "p", TeamEnum::Home, point, speed, 0.9375f, endPos, face, endSpeed);
  mc.SaveActionEvent(8.5f, "k", TeamEnum::Away, point, speed);
  mc.SnapActionEvent(9, "k", TeamEnum::Away, point);
  mc.DribblingActionEvent(9.5f, "p", TeamEnum::Home, endPos, speed);
  EXPECT_EQ(mc.events->Count(), 0u);
  ASSERT_EQ(mc.actionEvents->Count(), 5u);
  const std::vector<float> times = {7.5f, 8, 8.5f, 9, 9.5f};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ((*mc.actionEvents)[i]->time, times[i]);
    // Action cues carry no args, so code that walks them must test the pointer before reading a
    // clock value or a type.
    EXPECT_FALSE((*mc.actionEvents)[i]->args);
  }
  // A dynamic_cast to a reference throws std::bad_cast if the event is of another class, so a
  // wrong order in the list fails here.
  const auto& pass = dynamic_cast<const PassActionEvent&>(*(*mc.actionEvents)[0]);
  EXPECT_EQ(pass.type, PassTypeEnum::LongPass);
  EXPECT_EQ(pass.actionEndTime, 1.1f);
  // The ball point is the maker's copy; the ball speed is the very vector handed over.
  point.SetX(99);
  // Changed through the shared pointer after filing, so the 6 shows up in the event. A caller must
  // not reuse a speed vector for another cue unless both should change together.
  speed->SetX(6);
  EXPECT_EQ(pass.ballPoint.X(), 30);
  EXPECT_EQ(pass.ballSpeed->X(), 6);
  // The snap's point was copied too: it still reads 30 after point was set to 99.
  EXPECT_EQ(dynamic_cast<const SnapActionEvent&>(*(*mc.actionEvents)[3]).endPoint.X(), 30);
}

}  // namespace
}  // namespace Tobra
