/*
 * Turns buffered match frames into what an outfield footballer shows on each step. Work happens at
 * both ends of FrameCaches: onFrameAdd looks at the newest frame and marks an older one, and
 * EntityUpdate acts on the mark once that frame has become FirstFrame. EntityUpdate is a chain of
 * early returns, so an earlier choice shuts out the later ones. PlayerState carries a turn or the
 * wait for a pass from one step to the next.
 */
#include "match_view/stage3d/Footballer3d.h"

#include <cmath>

#include "match_view/stage3d/RealTimeMatchMgr.h"
#include "match_view/stage3d/StadiumManager.h"
#include "platform_api/anim/Animator.h"
#include "platform_api/render/Renderers.h"
#include "platform_api/scene/SceneObject.h"

namespace matchview {
namespace {

using Tobra::EventType;

Footballer3dBase* Named(const std::string& key) {
  StadiumManager* stage = StadiumManager::Instance.Get();
  return stage && !key.empty() ? stage->GetAPlayer(key) : nullptr;
}

// A zero-length vector gives 0 degrees, which GuardStance takes as not facing. The clamp stops
// rounding from pushing the cosine past 1, where acos would give NaN.
float AngleDegrees(platform::Vector3 a, platform::Vector3 b) {
  const float den = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
  if (den < 1e-15f) return 0.0f;
  const float c = std::clamp(platform::Dot(a, b) / den, -1.0f, 1.0f);
  return std::acos(c) * 57.29578f;
}

}  // namespace

void Footballer3d::OnStart() {
  Footballer3dBase::OnStart();
  OnFrameAdd = [this] { onFrameAdd(); };
}

std::optional<int> Footballer3d::AnnounceLead(EventType type) {
  switch (type) {
    case EventType::Goal:
      return GameConfig::GoalDelayFrame;
    case EventType::Shoot:
    case EventType::PenaltyShoot:
      return GameConfig::ShootDelayFrame;
    case EventType::Pass:
      return GameConfig::PassDelayFrame;
    case EventType::Steal:
      return GameConfig::StealDelayFrame;
    default:
      return std::nullopt;
  }
}

void Footballer3d::onFrameAdd() {
  const int count = static_cast<int>(FrameCaches.size());
  if (count == 0) return;
  const std::optional<EventType> type = FrameCaches.back().CType;
  if (!type) return;
  const std::optional<int> d = AnnounceLead(*type);
  // With 30 frames and a lead of 10, the event sits at index 29 and the mark goes to index 18.
  // Once frames 0 to 18 are popped, the event is at index 10, the lead itself, which is where the
  // pass case looks it up. A lead of count - 1 or more has no frame to mark.
  if (d && *d < count - 1) setAction(*type, count - *d - 2);
}

bool Footballer3d::checkTurn(int f) const {
  const int T = GameConfig::Turn180DelayFrame;
  const int h = T / 2;
  const int count = static_cast<int>(FrameCaches.size());
  if (count <= f - 2 + T) return false;
  auto at = [&](int i) { return FrameCaches[static_cast<std::size_t>(i)].V3Pos; };
  const platform::Vector3 a = at(2 * f - 2 + h) - at(f);
  const platform::Vector3 b = at(f - 2 + T) - at(f - 2 + h);
  // Both stretches must be longer than one unit and point more than about 143 degrees apart:
  // (2,0,0) against (-1.5,0,0.5) gives -0.95 and counts, against (-1,0,1) gives -0.71 and does
  // not. Requiring Moving keeps a turn under way from starting again.
  return a.SqrMagnitude() > 1.0f && b.SqrMagnitude() > 1.0f &&
         platform::Dot(a.Normalized(), b.Normalized()) < -0.8f &&
         PlayerState == PlayerStates::Moving;
}

void Footballer3d::SetRingPlaying(bool bPlay) {
  for (auto& r : FootRingEffects) {
    platform::ParticleSystem* ps = r.Get();
    if (ps == nullptr) continue;
    if (!bPlay) {
      ps->Pause();
    } else if (!ps->IsPlaying()) {
      ps->Play();
    }
  }
}

void Footballer3d::checkNameAndMarkEffect() {
  if (platform::TextMesh* label = TxtMesh.Get()) {
    platform::SceneObject& o = label->GetObject();
    if (o.ActiveSelf() != FirstFrame.HighLight) o.SetActive(FirstFrame.HighLight);
    // Comes after the activation, because adjstTitlePosition ignores a label that is not active.
    if (FirstFrame.HighLight) adjstTitlePosition();
  }
  if (platform::SceneObject* ring = FootRing0.Get();
      ring && ring->ActiveSelf() != FirstFrame.Mark) {
    SetRingPlaying(FirstFrame.Mark);
    ring->SetActive(FirstFrame.Mark);
  }
}

bool Footballer3d::GuardStance() {
  const RealTimeMatchMgr& rt = RealTimeMatchMgr::Instance();
  const MovingEntity* carrier = rt.CurrentControlBallPlayer.Get();
  // A missing carrier, too high a speed, a team for which CheckIfInControl holds, or a ball 3 or
  // more units away leaves the step to the running blend.
  if (carrier == nullptr || NormalizedSpeed > GameConfig::DefanceMaxSpeed ||
      rt.CheckIfInControl(static_cast<Tobra::TeamEnum>(Team)) || BallPlayerDis >= 3.0f)
    return false;
  const platform::Transform& me = GetTransform();
  const platform::Transform& them = carrier->GetTransform();
  const platform::Vector3 myForward = me.Forward();
  // The two must look roughly at each other, with the carrier in front: 160 degrees between their
  // forward directions goes on to face the ball, 120 does not. Returning true still ends the
  // caller's step, so the last blend values stay in force.
  if (AngleDegrees(them.Forward(), myForward) <= 145.0f ||
      platform::Dot(myForward, them.Position() - me.Position()) <= 0.0f)
    return true;
  SetData(BallPosition, {}, false, SpeedNotZero);
  SetBlendFromBallDirection();
  SetGuardWeight();
  return true;
}

void Footballer3d::EntityUpdate() {
  // Must come first: it takes the next frame and refreshes the speed, distances and directions
  // that every choice below reads.
  Footballer3dBase::EntityUpdate();
  if (!FrameRunning) return;
  checkNameAndMarkEffect();

  platform::Animator* anim = Animator.Get();
  // The wait for a pass ends when the ball is within 0.3 units. A turn ends once layer 0 is not in
  // the turn state, or at once without an animator.
  if (BallPlayerDis < 0.3f && PlayerState == PlayerStates::Ready2TakePass) {
    PlayerState = PlayerStates::Moving;
  } else if (PlayerState == PlayerStates::Turning180 &&
             !(anim && anim->GetCurrentAnimatorStateInfo(0).IsName(kTurnState))) {
    PlayerState = PlayerStates::Moving;
  }

  // Tested before the marked action, so a turn found on a marked frame wins and the action is not
  // triggered.
  if (checkTurn(GameConfig::TurnDelayFrame)) {
    SetData({}, {}, false, false);
    SetAnimTrigger("turn180");
    PlayerState = PlayerStates::Turning180;
    return;
  }

  if (FirstFrame.CNextType) {
    switch (*FirstFrame.CNextType) {
      case EventType::Shoot:
      case EventType::PenaltyShoot: {
        platform::Vector3 look = BallPosition;
        if (auto f = GetFrame(GameConfig::ShootDelayFrame)) {
          if (Footballer3dBase* target = Named(f->LookPlayerKey))
            look = target->GetTransform().LocalPosition();
        }
        SetData(look, {}, false, SpeedNotZero);
        SetAnimTrigger("ShootBall");
        return;
      }
      case EventType::Pass: {
        if (FrameCaches.size() <= static_cast<std::size_t>(GameConfig::PassDelayFrame)) return;
        const std::string& key = FrameCaches[GameConfig::PassDelayFrame].LookPlayerKey;
        if (key.empty()) return;
        Footballer3dBase* receiver = Named(key);
        // The footballer named by the pass is this one, so it waits for the ball instead of
        // kicking. While it is slow, the blend below keeps it facing the ball.
        if (receiver == this) {
          PlayerState = PlayerStates::Ready2TakePass;
          return;
        }
        const platform::Vector3 look =
            receiver ? receiver->GetTransform().LocalPosition() : BallPosition;
        // The forced look snaps to the receiver at once, even when standing, unlike the shot and
        // the tackle, which turn gradually and only while moving.
        SetData(look, {}, true, SpeedNotZero);
        SetAnimTrigger("PassBall");
        return;
      }
      case EventType::Steal:
        SetData(BallPosition, {}, false, SpeedNotZero);
        SetAnimTrigger("Steal");
        return;
      default:
        break;
    }
  }

  if (GuardStance()) return;

  // Clears the weight a guard stance on an earlier step may have left.
  SetAnimFloat("guard", 0.0f);
  const RealTimeMatchMgr& rt = RealTimeMatchMgr::Instance();
  if (PlayerState == PlayerStates::Turning180) {
    // Neither moves nor rotates the body, leaving the turn to the clip; the call still realigns
    // the name label.
    SetData({}, {}, false, false);
  } else if (PlayerState == PlayerStates::Ready2TakePass && NormalizedSpeed < 0.3f) {
    SetData(BallPosition, {}, false, SpeedNotZero);
    SetBlendFromBallDirection();
  } else if (rt.IsInPenaltyShootOut || (rt.IsInFreeKick && FirstFrame.Mark)) {
    // Passes true instead of SpeedNotZero, so that a standing footballer also turns to the ball.
    SetData(BallPosition, {}, false, true);
    SetAnimFloat("fSpeed", NormalizedSpeed);
    SetAnimFloat("lSpeed", 0.0f);
  } else if (rt.IsInFreeKick) {
    SetData({}, {}, false, false);
    SetBlendFromBallDirection();
  } else {
    SetData(FrontDir, {}, false, SpeedNotZero);
    SetAnimFloat("fSpeed", NormalizedSpeed);
    SetAnimFloat("lSpeed", 0.0f);
  }
}

}  // namespace matchview
