// The 2D pitch tokens and the view factory: the token pool, positions and facings of the bound
// players, kits, tactic arrows and the ball's scale.
#include <gtest/gtest.h>

#include <cmath>

#include "match_engine/timeline/Player.h"
#include "match_view/EngineStart.h"
#include "match_view/MyFactory.h"
#include "match_view/TobraBall.h"
#include "match_view/TobraPlayer.h"
#include "tests/match_view/match_view_fixture.h"

namespace matchview::test {
namespace {

// Checks the 2D view from its pool of token objects to the picture of a running match. The host's
// factory keeps hidden tokens plus one ball and one shadow; starting a match binds tokens to the
// 22 players, and the tests then compare each token's object with what its player reports. Most
// tests start from Playing, which runs a few frames so that players and ball exist before anything
// is read. Positions are in pitch units on the engine's side and in tenths of a unit around the
// pitch centre on the screen.
class TokensTest : public MatchViewWorld {
 protected:
  // A host playing the league sample for a few frames.
  EngineStart* Playing(int frames = 4) {
    EngineStart* host = MakeHost();
    const std::string league = Tobra::test::SampleMatch("league-match");
    host->SetMatchInfo(&league);
    host->StartStadium();
    Frames(frames);
    // EXPECT is used because the ASSERT macros can only leave a function that returns void. The
    // host is returned even if these fail, so tests that use the ball check it again.
    EXPECT_EQ(host->PlayerLists().size(), 22u);
    EXPECT_NE(host->Ball(), nullptr);
    return host;
  }
};

TEST_F(TokensTest, FiftyTokensWaitHiddenAndThe51stIsMadeOnTheSpotUnderTheBall) {
  EngineStart* host = MakeHost();
  MyFactory* f = host->GetFactory();
  EXPECT_EQ(f->HiddenObjects().size(), 50u);
  for (platform::SceneObject* o : f->HiddenObjects()) EXPECT_FALSE(o->ActiveSelf());
  ASSERT_NE(f->BallObject(), nullptr);
  EXPECT_FALSE(f->BallObject()->ActiveSelf());
  platform::SceneObject* root = host->GetObject().Find("2dRoot");
  // Takes all 50 waiting tokens. The root keeps its 52 children, 50 tokens plus shadow and ball,
  // so nothing new was made.
  for (int i = 0; i < 50; ++i) f->CreateAPlayerModel();
  EXPECT_EQ(f->HiddenObjects().size(), 0u);
  EXPECT_EQ(root->ChildCount(), 52);
  f->CreateAPlayerModel();
  ASSERT_EQ(root->ChildCount(), 53);
  EXPECT_EQ(f->UsedObjects().size(), 51u);
  // The extra token is put at index 50, in front of shadow and ball. Later siblings are drawn on
  // top, so appended at the end it would cover the ball.
  EXPECT_EQ(root->GetChild(50), f->UsedObjects().back());
  EXPECT_EQ(root->GetChild(51), f->ShadowObject());
  EXPECT_EQ(root->GetChild(52), f->BallObject());
  EXPECT_TRUE(f->UsedObjects().back()->ActiveSelf());
  EXPECT_EQ(host->PlayerLists().size(), 51u);
}

TEST_F(TokensTest, TokensStandAtTheMappedPositionsOfTheirPlayersFacingTheirWay) {
  EngineStart* host = Playing(5);
  ASSERT_EQ(host->PlayerLists().size(), 22u);
  for (const auto& token : host->PlayerLists()) {
    const auto p = token->Position();
    const platform::Vector3 local = token->Object()->GetTransform().LocalPosition();
    // Ten screen units per pitch unit, with the origin at the pitch centre and y turned over: (55,
    // 37.5) maps to (0, 0) and (0, 0) to (-550, 375).
    EXPECT_FLOAT_EQ(local.x, p[0] * 10.0f - 550.0f);
    EXPECT_FLOAT_EQ(local.y, 375.0f - p[1] * 10.0f);
    const auto f = token->FaceTo();
    const float z = token->Object()->Find("cloth")->GetTransform().LocalEulerAngles().z;
    // FacingAngle gives zero or negative degrees, while the transform may report the same turn as
    // a positive angle. Both are brought into 0 to 360 first: -90 becomes 630 and then 270.
    const float want = std::fmod(TobraPlayer::FacingAngle(f[0], f[1]) + 720.0f, 360.0f);
    EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), want, 1e-2);
    EXPECT_EQ(token->Object()->GetTransform().LocalScale(), (platform::Vector3{0.7f, 0.7f, 1}));
  }
}

TEST_F(TokensTest, FacingAngles) {
  struct Case {
    float fx, fy, angle;
  } cases[] = {{1, 0, -90}, {-1, 0, -270}, {0, -1, 0}, {0, 1, -180}, {2, 0, -90}};
  // Facing -y needs no turn, since pitch y runs down the screen. Only the direction counts, so (2,
  // 0) gives the same -90 as (1, 0), and facing left is -270, not 90.
  for (const Case& c : cases) EXPECT_NEAR(TobraPlayer::FacingAngle(c.fx, c.fy), c.angle, 1e-3);
}

TEST_F(TokensTest, KitsAndNumbersFollowTheTeamRecords) {
  PackArchives();
  EngineStart* host = MakeHost();
  // Field players wear the third entry of their side's list, and the keeper wears the id that the
  // second and fourth entries share.
  host->SetTeamClubInfo({"0", "01", "09", "01"}, {"0", "02", "03", "02"});
  const std::string league = Tobra::test::SampleMatch("league-match");
  host->SetMatchInfo(&league);
  host->StartStadium();
  Frames(8);  // the image loader takes a frame or more per sprite
  int checked = 0;
  for (const auto& token : host->PlayerLists()) {
    const bool keeper = token->IsA(Tobra::Role::GK);
    const std::string id =
        token->GetTeamID() == 1 ? (keeper ? "01" : "09") : (keeper ? "02" : "03");
    auto* cloth = token->Object()->Find("cloth")->GetComponent<platform::Image>();
    ASSERT_NE(cloth->GetSprite(), nullptr);
    EXPECT_EQ(cloth->GetSprite()->Name(), "2buzheng_dot_" + id);
    auto* number = token->Object()->Find("Text")->GetComponent<platform::Text>();
    EXPECT_EQ(number->GetText(), std::to_string(token->GetNum()));
    const bool dark = id == "01" || id == "09";
    EXPECT_EQ(number->GetColor(), dark ? platform::Color::Black() : platform::Color::White()) << id;
    ++checked;
  }
  // Makes sure that the loop really saw both full teams and did not pass on an empty list.
  EXPECT_EQ(checked, 22);
}

TEST_F(TokensTest, TacticArrowsByTypeAndRole) {
  EngineStart* host = Playing();
  struct Case {
    int type;
    int up;    // roles from 11: +1 up, -1 down, 0 none
    int mid;   // roles 1..10
    int keep;  // the keeper
  } cases[] = {{2, 1, -1, 0}, {3, 1, 1, 1}, {4, -1, 1, 0}, {5, 0, 0, 0}};
  for (const Case& c : cases) {
    for (const auto& t : host->PlayerLists()) {
      // Both arrows are cleared before each type, so what is seen afterwards comes from this call
      // alone.
      t->Object()->Find("upEffect")->SetActive(false);
      t->Object()->Find("downEffect")->SetActive(false);
    }
    host->ShowTacticsEffect(c.type, 1);
    for (const auto& t : host->PlayerLists()) {
      const int r = static_cast<int>(t->GetRole());
      // The other team expects no arrow whatever the type. For type 2 on team 1, a role of 11 or
      // more shows up, roles 1 to 10 show down and the keeper, role 0, shows none.
      const int want = t->GetTeamID() != 1 ? 0 : r >= 11 ? c.up : r >= 1 ? c.mid : c.keep;
      const bool up = t->Object()->Find("upEffect")->ActiveSelf();
      const bool down = t->Object()->Find("downEffect")->ActiveSelf();
      EXPECT_EQ(up ? 1 : down ? -1 : 0, want) << "type " << c.type << " role " << r;
      if (t->GetTeamID() == 1 && c.type <= 4) {
        EXPECT_EQ(t->TacticsCond().Type, c.type);
      }
    }
  }
  // While the 3D stage is on screen the arrows stay as they are.
  EngineStart::Swich3D = true;
  // Type 4 would give roles from 11 a down arrow. The arrows were left cleared by the type 5 pass,
  // so finding none shows that the call changed nothing.
  host->ShowTacticsEffect(4, 1);
  for (const auto& t : host->PlayerLists())
    EXPECT_FALSE(t->Object()->Find("downEffect")->ActiveSelf());
  // The flag is static and would otherwise carry over into later tests.
  EngineStart::Swich3D = false;
}

TEST_F(TokensTest, TheBallGrowsWithHeightAndItsShadowFollows) {
  EXPECT_EQ(TobraBall::TokenScale(1.0f), (platform::Vector3{0.6f, 0.6f, 1.0f}));
  // All three axes shrink with the height value; z is not held at 1.
  EXPECT_EQ(TobraBall::TokenScale(0.0f), (platform::Vector3{0.0f, 0.0f, 0.0f}));
  EngineStart* host = Playing();
  ASSERT_NE(host->Ball(), nullptr);
  const auto& ball = host->Ball();
  const float a = ball->GetScaling();
  MyFactory* f = host->GetFactory();
  EXPECT_EQ(f->BallObject()->GetTransform().LocalScale(), TobraBall::TokenScale(a));
  const auto s = ball->GetShadowPosition();
  const platform::Vector3 shadow = f->ShadowObject()->GetTransform().LocalPosition();
  EXPECT_FLOAT_EQ(shadow.x, s[0] * 10.0f - 550.0f);
  EXPECT_FLOAT_EQ(shadow.y, 375.0f - s[1] * 10.0f);
  EXPECT_FLOAT_EQ(shadow.z, 1.0f);
}

TEST_F(TokensTest, ShowAndHideMoveEveryTokenAndTheBall) {
  EngineStart* host = Playing();
  ASSERT_NE(host->Ball(), nullptr);
  host->HidePlayerAndBall();
  for (const auto& t : host->PlayerLists()) EXPECT_FALSE(t->Object()->ActiveSelf());
  EXPECT_FALSE(host->GetFactory()->BallObject()->ActiveSelf());
  host->ShowPlayerAndBall();
  for (const auto& t : host->PlayerLists()) EXPECT_TRUE(t->Object()->ActiveSelf());
  EXPECT_TRUE(host->GetFactory()->ShadowObject()->ActiveSelf());
}

TEST_F(TokensTest, DestroyingTheViewDestroysEveryTokenObject) {
  EngineStart* host = Playing();
  // A Ref turns false once its object is destroyed, whereas a plain pointer would be left dangling
  // and could not be tested.
  platform::Ref<platform::SceneObject> ball = host->GetFactory()->BallObject();
  platform::Ref<platform::SceneObject> token = host->PlayerLists().front()->Object();
  host->GetObject().Destroy();
  Frames(1);
  EXPECT_FALSE(ball);
  EXPECT_FALSE(token);
}

}  // namespace
}  // namespace matchview::test
