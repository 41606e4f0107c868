// The sample matches computed end to end: their whole output compared with checked-in hashes,
// the same output again after other matches, and the plausibility of what the views play back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "match_engine/facade/SilentModels.h"
#include "match_engine/motion/Ground.h"
#include "tests/match_engine/choreo/choreo_fixtures.h"
#include "tests/match_engine/choreo/match_dump.h"

namespace Tobra {
namespace {

struct Sample {
  const char* file;
  const char* hash;
};

// Changing what a match computes changes these on purpose; print the new ones with
// --gtest_also_run_disabled_tests --gtest_filter=*PrintHashes.
const Sample kSamples[] = {
    {"content/matches/league-match.json", "340a13ebfa607cef"},
    {"content/matches/smoke.json", "b56e42d8b3a71098"},
    {"content/matches/cup-shootout.json", "42dd780345529abc"},
};

std::string SampleText(const Sample& s) { return test::SourceFile(s.file); }

std::string Output(const std::string& description) {
  auto stadium = test::Compute(description);
  return test::DumpSkipped(*stadium);
}

TEST(GoldenTest, TheSampleMatchesComputeTheCheckedInOutput) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.file);
    EXPECT_EQ(test::HashText(test::Fnv1a(Output(SampleText(s)))), s.hash);
  }
}

TEST(GoldenTest, DISABLED_PrintHashes) {
  for (const Sample& s : kSamples) {
    std::printf("%s %s\n", s.file, test::HashText(test::Fnv1a(Output(SampleText(s)))).c_str());
  }
}

TEST(GoldenTest, AMatchComputedAgainAfterAnotherGivesTheSameOutput) {
  const std::string first = SampleText(kSamples[0]);
  const std::string second = SampleText(kSamples[1]);
  const std::string a = Output(first);
  const std::string b = Output(second);
  const std::string again = Output(first);
  EXPECT_EQ(a, again);
  EXPECT_NE(a, b);
  // Two matches alive at once do not disturb each other either.
  auto one = test::Compute(first);
  auto other = test::Compute(second);
  EXPECT_EQ(test::DumpSkipped(*one), a);
  EXPECT_EQ(test::DumpSkipped(*other), b);
}

// The time of the first command of every period of an entity: a round places its players anew
// then (commands made at that same time follow at once).
std::set<float> PeriodStarts(const Entity& e) {
  std::set<float> starts;
  for (const auto& period : e.Periods()) {
    if (period->Count() > 0) starts.insert((*period)[0]->time);
  }
  return starts;
}

// The last ball command of every period: a wide shot flies on out of play until the next round.
std::set<const Command*> FinalFlights(const Entity& e) {
  std::set<const Command*> last;
  for (const auto& period : e.Periods()) {
    if (period->Count() > 0) last.insert((*period)[period->Count() - 1].get());
  }
  return last;
}

// Goals per side the description decides: rounds finished with a goal ("fw" 2), by "t".
std::array<int, 2> DecidedScore(const std::string& description) {
  std::array<int, 2> score{0, 0};
  for (const auto& round : nlohmann::json::parse(description)) {
    if (round.value("ri", 0) == 0) continue;
    if (round.value("fw", -1) == 2) ++score[round.value("t", 1) == 1 ? 0 : 1];
  }
  return score;
}

TEST(PlausibilityTest, TheSampleMatchesPlayBackOnThePitchAtHumanSpeed) {
  // Half a calculation step per sample; a sprint tops 9.5 m/s.
  constexpr float kDisplayStep = 0.0625f;
  constexpr float kTimelineStep = kDisplayStep * 1.6f;
  constexpr float kSprint = 10.0f;
  // A corner taker stands up to 3.95 m outside the pitch.
  constexpr float kMargin = 4.0f;
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.file);
    const std::string description = SampleText(s);
    auto stadium = test::Compute(description);
    Match& match = stadium->GetMatch();
    stadium->AddEntityFactory("Quiet", std::make_shared<SilentEntityFactory<>>());
    stadium->SetEntityFactory("Quiet");
    stadium->Start();

    struct Track {
      const Entity* entity = nullptr;
      std::set<float> starts;
      const Command* command = nullptr;
      CVector3 last;
      bool seen = false;
    };
    std::vector<Track> players;
    for (Team* team : {match.home.get(), match.away.get()}) {
      for (Player* p : team->PlayersMap()) {
        Track tr;
        tr.entity = p;
        tr.starts = PeriodStarts(*p);
        players.push_back(std::move(tr));
      }
    }
    const Ball& ball = *match.GetBall();
    const std::set<const Command*> finalFlights = FinalFlights(ball);
    const float end = match.Periods().back()->EndTime();
    float fastest = 0;
    float worstBall = 0;
    // How far the ball is off beyond what it can cover in one sample.
    float worstLag = 0;
    int samples = 0;
    for (float t = 0; t < end; t += kTimelineStep) {
      // Entities are placed at the time the step starts from.
      const float at = match.time;
      stadium->Step(kDisplayStep);
      stadium->Update();
      // Hidden entities are not moved, and may be shown again somewhere else (every kick of a
      // shoot-out places both teams anew).
      if (!match.animationOn) {
        for (Track& tr : players) tr.seen = false;
        continue;
      }
      ++samples;
      for (Track& tr : players) {
        const Command* c = tr.entity->CurrentCommand().get();
        if (c == nullptr) continue;
        const CVector3 p = tr.entity->Position();
        EXPECT_GT(p.X(), -kMargin);
        EXPECT_LT(p.X(), 110 + kMargin);
        EXPECT_GT(p.Y(), -kMargin);
        EXPECT_LT(p.Y(), 75 + kMargin);
        const bool placed = c != tr.command && tr.starts.count(c->time) > 0;
        if (tr.seen && !placed) fastest = std::max(fastest, p.Distance(tr.last) / kTimelineStep);
        tr.command = c;
        tr.last = p;
        tr.seen = true;
      }
      const auto& bc = ball.CurrentCommand();
      if (!bc) continue;
      const CVector3 b = ball.Position();
      EXPECT_GE(b.Z(), -1e-3f);
      if (finalFlights.count(bc.get()) == 0) {
        // On the pitch, or in a goal (3 m deep).
        EXPECT_GT(b.X(), -3.5f);
        EXPECT_LT(b.X(), 113.5f);
        EXPECT_GT(b.Y(), -kMargin);
        EXPECT_LT(b.Y(), 75 + kMargin);
      }
      // Where the flight equations put the ball launched by its current command. The playback
      // ball moves on to the next bounce and to the roll one evaluation late, so it may lag by
      // what it covers in one sample.
      CVector3 expected = bc->Position();
      CVector3 v = bc->Speed();
      const float dt = at - bc->time;
      if (bc->evnEffect) {
        Ground::CalculatePosition(expected, v, dt);
      } else {
        expected = expected + v * dt;
      }
      const float off = expected.Distance(b);
      worstBall = std::max(worstBall, off);
      // No faster than launched, plus what falling from the launch height adds.
      const float fastestBall =
          bc->Speed().VectorMag() + std::sqrt(2 * 9.8f * std::max(bc->Position().Z(), 0.0f));
      worstLag = std::max(worstLag, off - fastestBall * kTimelineStep);
    }
    EXPECT_GT(samples, 100);
    EXPECT_LE(fastest, kSprint);
    EXPECT_LT(worstLag, 0.05f);
    RecordProperty("fastest", std::to_string(fastest));
    RecordProperty("worstBall", std::to_string(worstBall));
    std::printf("%s: fastest player %.3f m/s, ball off its flight by at most %.4f m\n", s.file,
                fastest, worstBall);

    const auto decided = DecidedScore(description);
    stadium->Skip();
    EXPECT_EQ(stadium->GetScore(1), decided[0]);
    EXPECT_EQ(stadium->GetScore(2), decided[1]);
  }
}

}  // namespace
}  // namespace Tobra
