// The stage footballer on the stand-in stage, its buffer fed by hand one frame per step:
// pre-announced actions and their leads, passes (the passer turned at once, the receiver
// waiting for the ball), foreseen turns, the guard stance, label and ring, kit textures and the
// tactic effect particles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "match_view/stage3d/Ball3d.h"
#include "match_view/stage3d/Footballer3d.h"
#include "match_view/stage3d/ParticlesOnPlayer.h"
#include "platform_api/anim/Animator.h"
#include "platform_api/assets/Texture2D.h"
#include "platform_api/render/Renderers.h"
#include "tests/match_view/stage3d/stage_fixture.h"

namespace matchview::test {
namespace {

using platform::Vector3;
using Tobra::EventType;

// Feeds footballers position and event frames and reads the outcome from the animator log, the
// player state and the scene objects. A step appends one frame and then consumes one, so with the
// buffer full a new frame is shown 59 steps later; that delay lets an action or a turn be seen
// ahead of time. The tests therefore fill the buffer first, and loops that wait for a new frame to
// be shown run longer than 60 steps. The last two tests leave the buffer aside and check textures
// and particles directly.
constexpr float kStep = 1.0f / 60.0f;

class FootballerTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    m_w.Frame();  // the shown stage's components start
  }
  // Appends a plain position frame: no event, no player to look at and no event arguments.
  static void Move(MovingEntity* e, Vector3 p, bool highLight = false, bool mark = false) {
    e->SetFrame(p, highLight, mark, std::nullopt, "", nullptr, -1.0f, true);
  }
  // One fixed step of a footballer as the stage runs it: its consumer, then its animator.
  static void Step(Footballer3dBase* f) {
    // The consumer runs first so that a trigger it sets is already there when the animator
    // advances in the same step; the turn test reads the clip's state right after.
    f->EntityUpdate();
    if (platform::Animator* a = f->Animator.Get()) a->Advance(kStep);
  }
  // Counts over the whole call log, so a test that wants just its own calls clears the log first.
  static int Count(Footballer3dBase* f, const std::string& op, const std::string& name) {
    const auto& log = f->Animator->CallLog();
    return static_cast<int>(std::count_if(
        log.begin(), log.end(), [&](const auto& c) { return c.op == op && c.name == name; }));
  }
  // Fills the buffer with 60 frames at a point so that the next step pops one.
  static void Fill(Footballer3dBase* f, Vector3 p) {
    for (int i = 0; i < GameConfig::NFrameCount; ++i) Move(f, p);
  }
  void PlaceBall(Vector3 p) { Data().ballObj->GetTransform().SetLocalPosition(p); }
};

TEST_F(FootballerTest, ActionsStartTheirLeadBeforeTheEventFrameIsShown) {
  struct Case {
    EventType type;
    const char* trigger;  // nullptr: no animation
    // Number of steps from the trigger to the step that shows the event; it is not used for events
    // without a trigger.
    int lead;
  };
  const Case cases[] = {
      {EventType::Shoot, "ShootBall", 36}, {EventType::PenaltyShoot, "ShootBall", 36},
      {EventType::Pass, "PassBall", 21},   {EventType::Steal, "Steal", 31},
      {EventType::Goal, nullptr, 0},       {EventType::ShootAside, nullptr, 0},
      {EventType::Break, nullptr, 0}};
  PlaceBall({50, 0, 20});
  int n = 0;
  for (const Case& c : cases) {
    Footballer3dBase* f = HandOut(1, "p" + std::to_string(n++));
    ASSERT_TRUE(f && f->Animator);
    f->Animator->ClearCallLog();
    const Vector3 at{30, 0, 30};
    Fill(f, at);
    int triggeredAt = -1, shownAt = -1;
    for (int s = 0; s < 100; ++s) {
      if (s == 10) {
        // The event takes the place of this step's position frame, which keeps one append per
        // step. Appended at step 10, it reaches the front 59 steps later, at step 69, so a shot's
        // trigger is due at 69 - 36 = 33.
        f->SetEventFrame(c.type, "1 nobody", nullptr, false);
      } else {
        Move(f, at);
      }
      Step(f);
      if (triggeredAt < 0 && c.trigger && Count(f, "SetTrigger", c.trigger) > 0) triggeredAt = s;
      if (f->FirstFrame.CType == c.type) shownAt = s;
    }
    ASSERT_GE(shownAt, 0);
    if (c.trigger == nullptr) {
      for (const char* t : {"ShootBall", "PassBall", "Steal", "turn180"})
        EXPECT_EQ(Count(f, "SetTrigger", t), 0) << static_cast<int>(c.type);
      continue;
    }
    // Exactly one trigger: the announcement starts the clip, and the event frame itself must not
    // start it a second time.
    EXPECT_EQ(Count(f, "SetTrigger", c.trigger), 1) << c.trigger;
    EXPECT_EQ(shownAt - triggeredAt, c.lead) << static_cast<int>(c.type);
  }
}

TEST_F(FootballerTest, AnEventTooLateToAnnounceKeepsTheMarkedFrameUntouched) {
  auto* f = static_cast<Footballer3d*>(HandOut(1, "a"));
  // Thirty frames put the shot at index 30, while its mark would have to lie 36 frames earlier,
  // before the start of the buffer. The mark is then dropped, not moved to the oldest frame.
  for (int i = 0; i < 30; ++i) Move(f, {30, 0, 30});
  f->SetEventFrame(EventType::Shoot, "2 k", nullptr, true);
  for (std::size_t i = 0; i < f->FrameCount(); ++i) EXPECT_FALSE(f->GetFrame(i)->CNextType);
  // Marking keeps every other field of the marked frame.
  f->ClearCache();
  Fill(f, {30, 0, 30});
  // The buffer is full, so these two appends push out the two oldest frames; the pass ends up at
  // index 58 and the steal at 59.
  f->SetEventFrame(EventType::Pass, "1 b", nullptr, false);
  f->SetEventFrame(EventType::Steal, "2 s", nullptr, true);
  // The steal is the newest frame, at FrameCount() - 1, and its mark sits StealDelayFrame + 1
  // frames before it.
  const Player3dFrame marked = *f->GetFrame(f->FrameCount() - 2 - GameConfig::StealDelayFrame);
  EXPECT_EQ(marked.CNextType, EventType::Steal);
  const Player3dFrame pass = *f->GetFrame(f->FrameCount() - 2);
  // The second event leaves the type, look key and propagation flag of the first one alone.
  EXPECT_EQ(pass.CType, EventType::Pass);
  EXPECT_EQ(pass.LookPlayerKey, "1 b");
  EXPECT_FALSE(pass.DoesPropagate);
}

TEST_F(FootballerTest, ThePasserTurnsAtOnceAndTheReceiverWaitsForTheBall) {
  auto* passer = static_cast<Footballer3d*>(HandOut(1, "a"));
  auto* receiver = static_cast<Footballer3d*>(HandOut(1, "b"));
  const Vector3 from{30, 0, 30}, to{30, 0, 45};
  PlaceBall(from);
  passer->GetTransform().SetLocalPosition(from);
  receiver->GetTransform().SetLocalPosition(to);
  Fill(passer, from);
  Fill(receiver, to);
  bool sawReady = false;
  // The pass is announced at step 0 and would be shown about 59 steps later. With the lead of 21
  // frames its trigger falls near step 38, so 40 steps reach the trigger but not the pass itself.
  for (int s = 0; s < 40; ++s) {
    Move(passer, from);
    Move(receiver, to);
    if (s == 0) m_pStage->Notify(EventType::Pass, Args(1, {"a", "b"}));
    Step(passer);
    Step(receiver);
    if (Count(passer, "SetTrigger", "PassBall") == 1 && !sawReady) {
      // Forced look: the passer faces the receiver in the step of its trigger.
      const Vector3 fwd = passer->GetTransform().Forward();
      // The receiver stands 15 m further along z, so facing it means a forward vector of (0, 0,
      // 1).
      EXPECT_NEAR(fwd.z, 1.0f, 1e-5f);
      EXPECT_EQ(receiver->PlayerState, PlayerStates::Ready2TakePass);
      sawReady = true;
    }
  }
  ASSERT_TRUE(sawReady);
  // The receiver gets the waiting state but no kick of its own.
  EXPECT_EQ(Count(receiver, "SetTrigger", "PassBall"), 0);
  // Until the ball comes within 0.3 m.
  PlaceBall({30, 0, 44.5f});
  Move(receiver, to);
  Step(receiver);
  EXPECT_EQ(receiver->PlayerState, PlayerStates::Ready2TakePass);
  // Now 0.2 m from the receiver at z = 45; the 0.5 m before was still too far.
  PlaceBall({30, 0, 44.8f});
  Move(receiver, to);
  Step(receiver);
  EXPECT_EQ(receiver->PlayerState, PlayerStates::Moving);
}

// Runs along x at 0.2 m a step and turns back at frame `reverseAt`.
Vector3 RunAndReverse(int i, int reverseAt) {
  // With reverseAt = 100 the leg counts 99, 100 and then 200 - 101 = 99, so x climbs to 40 and
  // comes back over the same points at the same pace.
  const int leg = i < reverseAt ? i : 2 * reverseAt - i;
  return {20.0f + 0.2f * static_cast<float>(leg), 0, 30};
}

TEST_F(FootballerTest, AForeseenReversalTurnsOnceButNeverWhileReceivingOrTurning) {
  // The ball stays far off so that its nearness cannot end the waiting state of the second round.
  PlaceBall({80, 0, 70});
  for (PlayerStates start : {PlayerStates::Moving, PlayerStates::Ready2TakePass}) {
    auto* f = static_cast<Footballer3d*>(HandOut(1, start == PlayerStates::Moving ? "m" : "r"));
    f->Animator->ClearCallLog();
    int frame = 0;
    for (; frame < GameConfig::NFrameCount; ++frame) Move(f, RunAndReverse(frame, 100));
    // Set after the buffer is filled and before the first step, so the reversal is met in this
    // state.
    f->PlayerState = start;
    bool turning = false;
    // The reversal at frame 100 reaches the front near step 99, which leaves about 50 steps for
    // the turn clip to end and the state to return to Moving.
    for (int s = 0; s < 150; ++s, ++frame) {
      // Comparing the counts before and after the step picks out the step that fires, when state
      // and clip must already have changed.
      const int before = Count(f, "SetTrigger", "turn180");
      Move(f, RunAndReverse(frame, 100));
      Step(f);
      if (Count(f, "SetTrigger", "turn180") > before) {
        EXPECT_EQ(f->PlayerState, PlayerStates::Turning180);
        EXPECT_TRUE(f->Animator->GetCurrentAnimatorStateInfo(0).IsName("3D_180turn"));
      }
      turning = turning || f->PlayerState == PlayerStates::Turning180;
    }
    if (start == PlayerStates::Moving) {
      EXPECT_EQ(Count(f, "SetTrigger", "turn180"), 1);
      EXPECT_TRUE(turning);
      EXPECT_EQ(f->PlayerState, PlayerStates::Moving) << "the clip ended";
    } else {
      EXPECT_EQ(Count(f, "SetTrigger", "turn180"), 0);
    }
  }
}

TEST_F(FootballerTest, AStillDefenderFacingTheCarrierGuardsElseKeepsItsLastValues) {
  RealTimeMatchMgr::Instance().Notify(EventType::EntitiesShow, Args(2, {}));
  auto* defender = static_cast<Footballer3d*>(HandOut(1, "d"));
  auto* carrier = static_cast<Footballer3d*>(HandOut(2, "c"));
  const Vector3 d{30, 0, 30}, c{28, 0, 30};
  PlaceBall({29, 0, 30});
  defender->GetTransform().SetLocalPosition(d);
  carrier->GetTransform().SetLocalPosition(c);
  carrier->GetTransform().LookAt({40, 0, 30});
  RealTimeMatchMgr::Instance().CurrentControlBallPlayer = carrier;
  for (bool facing : {true, false}) {
    // The carrier is at x = 28 and the defender at x = 30, so looking toward x = 0 has the carrier
    // ahead and looking toward x = 60 has it behind.
    defender->GetTransform().LookAt(facing ? Vector3{0, 0, 30} : Vector3{60, 0, 30});
    const platform::Quaternion before = defender->GetTransform().Rotation();
    // A fresh buffer of 60 frames at the defender's own point keeps it still in both rounds.
    defender->ClearCache();
    Fill(defender, d);
    // 7 lies outside the guard values expected here, so finding it after the step shows that the
    // parameter was not written.
    defender->Animator->SetFloat("guard", 7.0f);
    Move(defender, d);
    Step(defender);
    const float guard = defender->Animator->GetFloat("guard");
    if (facing) {
      EXPECT_LT(defender->NormalizedSpeed, 0.1f);
      EXPECT_FLOAT_EQ(guard, 1.0f - defender->NormalizedSpeed);
    } else {
      EXPECT_EQ(guard, 7.0f) << "the carrier is behind: nothing changes";
    }
    EXPECT_EQ(defender->GetTransform().Rotation(), before) << "a still defender keeps facing";
  }
}

TEST_F(FootballerTest, LabelAndRingFollowTheFrameFlags) {
  auto* f = static_cast<Footballer3d*>(HandOut(1, "a"));
  ASSERT_TRUE(f->TxtMesh && f->FootRing0);
  ASSERT_EQ(f->FootRingEffects.size(), 2u);
  f->SetName("Li Lei");
  // An empty name is ignored, so the label keeps the one set before.
  f->SetName("");
  EXPECT_EQ(f->TxtMesh->text, "Li Lei");
  EXPECT_FALSE(f->FootRing0->ActiveSelf());
  struct Flags {
    bool highLight, mark;
  };
  Fill(f, {30, 0, 30});
  for (Flags flags :
       {Flags{true, false}, Flags{true, true}, Flags{false, true}, Flags{false, false}}) {
    // Long enough for the frames of this phase to be shown.
    for (int i = 0; i < 70; ++i) {
      // Flags appended at the start of a phase are shown after about 59 steps, so the last ten or
      // so of the 70 steps run with them.
      Move(f, {30, 0, 30}, flags.highLight, flags.mark);
      Step(f);
    }
    EXPECT_EQ(f->TxtMesh->GetObject().ActiveSelf(), flags.highLight);
    EXPECT_EQ(f->FootRing0->ActiveSelf(), flags.mark);
    for (auto& ps : f->FootRingEffects) EXPECT_EQ(ps->IsPlaying(), flags.mark);
  }
}

TEST_F(FootballerTest, KitTexturesGoOnMaterialsOneTwoAndFourWithTheFolderDefault) {
  auto* f = static_cast<Footballer3d*>(HandOut(1, "a"));
  ASSERT_TRUE(f->MeshRender);
  const std::string dir = "3dEnginePrefabs/player/texture/";
  // The entries go to materials 1, 2 and 4 in that order. The sock names no existing texture and
  // falls back to its folder's Default, and the fourth entry is empty.
  f->SetCloth({dir + "uniform_up/un_up_001_11", dir + "uniform_dn/un_dn_001_16",
               dir + "socks/no_such_sock", ""});
  const auto& mats = f->MeshRender->Materials();
  ASSERT_EQ(mats.size(), 5u);
  auto red = [](const std::shared_ptr<platform::Material>& m) -> int {
    // The top byte of the pixel is the red channel. -1 stands for a material without such a
    // texture, which sets it apart from a texture whose red is 0.
    auto t = std::dynamic_pointer_cast<platform::Texture2D>(m->MainTexture());
    return t ? static_cast<int>(t->GetPixel(0, 0) >> 24) : -1;
  };
  EXPECT_EQ(red(mats[1]), 200);
  EXPECT_EQ(red(mats[2]), 120);
  EXPECT_EQ(red(mats[4]), 240) << "the socks folder's Default";
  EXPECT_EQ(red(mats[0]), -1);
  EXPECT_EQ(red(mats[3]), -1);
  // Every footballer's materials are its own.
  auto* other = static_cast<Footballer3d*>(HandOut(1, "b"));
  EXPECT_EQ(red(other->MeshRender->Materials()[1]), -1);
}

TEST_F(FootballerTest, TacticEffectsPlayOneAtATimeAndBadIndexesAreLogged) {
  auto* f = static_cast<Footballer3d*>(HandOut(1, "a"));
  ParticlesOnPlayer* p = f->playerTacticParticles.Get();
  ASSERT_TRUE(p);
  ASSERT_EQ(p->particleList.size(), 6u);
  // Starting conup must stop defup again, which is why the loop below finds just index 4 playing.
  f->PlayTacticEffect(TacticEffect::defup);
  f->PlayTacticEffect(TacticEffect::conup);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(p->particleList[i]->IsPlaying(), i == 4) << i;
  p->Play(0, false);
  EXPECT_TRUE(p->particleList[4]->IsPlaying()) << "not singly: the others play on";
  // Six systems mean indexes 0 to 5, so 9 is answered with an error in the log.
  f->PlayTacticEffect(9);
  EXPECT_TRUE(m_console.Has("Out of range of particleList", platform::LogKind::Error));

  // A missing child keeps its slot, so later effects keep their own systems.
  platform::SceneObject* fx = m_w.World().CreateObject("fx");
  // The systems do not start by themselves, so the final check on defdown can be met only through
  // Play.
  for (const char* name : {"attup", "attdown", "defdown"})
    m_w.World().CreateObject(name, fx)->AddComponent<platform::ParticleSystem>()->playOnAwake =
        false;
  auto* q = fx->AddComponent<ParticlesOnPlayer>();
  // The list fixes the slots: attup 0, attdown 1, defup 2, defdown 3. There is no child for defup,
  // so slot 2 stays empty, Play(2) just warns and Play(3) still reaches defdown; closing the gap
  // would shift defdown to 2.
  q->Init({TacticEffect::attup, TacticEffect::attdown, TacticEffect::defup, TacticEffect::defdown});
  EXPECT_TRUE(
      m_console.Has("Can not find particle corresponding to defup", platform::LogKind::Error));
  q->Play(2, true);
  EXPECT_TRUE(
      m_console.Has("No particle system to play for the effect defup", platform::LogKind::Warning));
  q->Play(3, true);
  EXPECT_TRUE(fx->FindChild("defdown")->GetComponent<platform::ParticleSystem>()->IsPlaying());
}

}  // namespace
}  // namespace matchview::test
