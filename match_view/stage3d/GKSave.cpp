/*
 * Plans a keeper's save and carries it out over the following steps. OnStart must run first, as it
 * measures the clips in steps. When2Play then stores trigger, contact point, clip timing and
 * speed, and returns the wait; PlaySaveBallMove fires the stored trigger; and SubUpdate steers
 * hand and body while one of the catch states plays. Reset drops the plan and the held flag.
 * Random choices come from KeeperRandom, whose state is shared by all keepers, so the order of
 * draws affects later saves.
 */
#include "match_view/stage3d/GKSave.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "match_engine/config/FieldConfig.h"
#include "match_engine/facade/Stadium.h"
#include "match_engine/timeline/Random.h"
#include "match_view/EngineStart.h"
#include "match_view/stage3d/Ball3d.h"
#include "match_view/stage3d/EngineDataMgr.h"
#include "match_view/stage3d/GameConfig.h"
#include "platform_api/anim/Animator.h"
#include "platform_api/scene/SceneObject.h"

namespace matchview {
namespace {

using Tobra::FieldConfig;

// The goal mouth along z, centred on the middle of the field's width.
constexpr float kGoalLow = FieldConfig::FIELD_Y / 2 - FieldConfig::GOAL_LENGTH / 2;
constexpr float kGoalHigh = FieldConfig::FIELD_Y / 2 + FieldConfig::GOAL_LENGTH / 2;

struct KeeperRandomState {
  std::optional<Tobra::Random> random;
  // Weak, so that the generator does not keep a finished match alive.
  std::weak_ptr<Tobra::Stadium> stadium;
};

KeeperRandomState& State() {
  static KeeperRandomState s;
  return s;
}

// Compares ownership, not addresses, so a new stadium is told from an expired one even at the same
// address. Two empty pointers count as the same owner, so draws without a stadium continue one
// sequence.
bool SameOwner(const std::weak_ptr<Tobra::Stadium>& a, const std::shared_ptr<Tobra::Stadium>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

// Nearest integer, halves to the even neighbour.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

double KeeperRandom::NextDouble() {
  KeeperRandomState& s = State();
  const std::shared_ptr<Tobra::Stadium> stadium = EngineStart::StaticStadium.lock();
  // Reseeds only on the first draw or when the stadium has changed; otherwise the sequence goes
  // on. Without a stadium the seed is 0.
  if (!s.random || !SameOwner(s.stadium, stadium)) {
    s.random.emplace(stadium ? stadium->MatchSeed() : 0);
    s.stadium = stadium;
  }
  return s.random->NextDouble();
}

void KeeperRandom::Reset() {
  State().random.reset();
  State().stadium.reset();
}

GKSave::GKSave() : factorAniPlaySpeed(1.7f / FieldConfig::TIME_SCALE) {
  _nextStateSpeed = getStandardAniSpeed();
}

// The scale cancels the division in the constructor, so the default is about 1.7; changing
// factorAniPlaySpeed changes the standard speed in proportion.
float GKSave::getStandardAniSpeed() const { return factorAniPlaySpeed * FieldConfig::TIME_SCALE; }

void GKSave::OnStart() {
  platform::Animator* anim = GetObject().GetComponent<platform::Animator>();
  _animator = anim;
  const float standard = getStandardAniSpeed();
  if (anim != nullptr) {
    anim->SetSpeed(standard);
    for (const platform::AnimationClipInfo& clip : anim->Clips()) {
      // Counts the steps a clip lasts at standard speed: a 3.4-second clip at 1.7 takes 2 seconds,
      // or twice NFrameCount. A clip whose name is not matched leaves its count at 0, and contact
      // is then planned as if that clip took no time.
      const int frames = RoundHalfEven(static_cast<double>(
          clip.length / standard * static_cast<float>(GameConfig::NFrameCount)));
      if (clip.name == "3D_GK_sidecatch_low01") {
        frames_sc_low = frames;
      } else if (clip.name == "3D_GK_sidecatch01") {
        frames_sc_mid = frames;
      } else if (clip.name == "3D_GK_down_catch1") {
        frames_fc_low = frames;
      } else if (clip.name == "anm_PL00_GK_punch_02_f_up") {
        frames_fc_mid = frames;
      } else if (clip.name == "3D_GK_frontcatch") {
        frames_fc_high = frames;
      }
    }
  }
  if (!transLeftPalm) transLeftPalm = GetObject().Find(kLeftPalm);
  if (!transRightPalm) transRightPalm = GetObject().Find(kRightPalm);
}

bool GKSave::IsPosZGood2Save(float posZ) { return kGoalLow <= posZ && posZ <= kGoalHigh; }

bool GKSave::IsPosXGood2Save(float posX, float& offsetX) {
  if (posX < FieldConfig::FIELD_X / 2) {
    // offsetX is the distance from the middle of the band, 0.75 units off the goal line, and is
    // written even when the answer is false: x = 0.9 gives 0.15 and true, x = 2 gives 1.25 and
    // false. The far half mirrors this.
    offsetX = std::fabs(posX - (_minDisBeforeGoalLine + _maxDisBeforeGoalLine) / 2);
    return _minDisBeforeGoalLine <= posX && posX <= _maxDisBeforeGoalLine;
  }
  offsetX = std::fabs(posX -
                      (FieldConfig::FIELD_X - (_minDisBeforeGoalLine + _maxDisBeforeGoalLine) / 2));
  return FieldConfig::FIELD_X - _maxDisBeforeGoalLine <= posX &&
         posX <= FieldConfig::FIELD_X - _minDisBeforeGoalLine;
}

float GKSave::ClampPosXGood2Save(float posX) {
  if (posX < FieldConfig::FIELD_X / 2)
    return std::clamp(posX, _minDisBeforeGoalLine, _maxDisBeforeGoalLine);
  return std::clamp(posX, FieldConfig::FIELD_X - _maxDisBeforeGoalLine,
                    FieldConfig::FIELD_X - _minDisBeforeGoalLine);
}

int GKSave::When2Play(int frames2CatchBall, platform::Vector3 p, bool doesSaveSuccess,
                      bool catchBallOrNot, bool mayGuessWrongDir) {
  const platform::Vector3 k = GetTransform().LocalPosition();
  platform::Animator* anim = _animator.Get();
  bool guessedWrong = false;
  // A failed save may dive the wrong way, but only for a ball clearly to one side and only if the
  // mirrored point still lies within the goal. With the keeper at z = 34 and the ball at 36, the
  // mirror is 32. The coin is drawn only when all this holds.
  if (!doesSaveSuccess && mayGuessWrongDir && std::fabs(p.z - k.z) > distance_close_far) {
    const float off = std::fabs(p.z - k.z);
    const float mirror = p.z >= k.z ? k.z - off : k.z + off;
    if (IsPosZGood2Save(mirror)) {
      const int coin = static_cast<int>(std::floor(2.0 * KeeperRandom::NextDouble()));
      if (coin == 0) {
        p.z = mirror;
        guessedWrong = true;
      }
    }
  }
  // A parried ball is pulled into reachable height and between the posts, so that the hand has a
  // point it can meet. A caught ball keeps its height and z.
  if (doesSaveSuccess && !catchBallOrNot) {
    p.y = std::clamp(p.y, height_low, height_high);
    p.z = std::clamp(p.z, kGoalLow, kGoalHigh);
  }
  _ballPos = {ClampPosXGood2Save(p.x), p.y, p.z};
  _bCatchBallOrNot = catchBallOrNot;
  _xPos_goalline = k.x <= FieldConfig::FIELD_X / 2
                       ? _disBeforeGoalLineWhenGKFall
                       : FieldConfig::FIELD_X - _disBeforeGoalLineWhenGKFall;
  int n = 0;
  if (std::fabs(p.z - k.z) >= distance_close_far) {
    // Left and right swap between the goals because the keepers face opposite ways: a ball at
    // higher z is on the left at the low-x goal and on the right at the other.
    const bool left =
        (p.z >= k.z && _xPos_goalline < 55.0f) || (p.z < k.z && _xPos_goalline > 55.0f);
    const float h = std::clamp(p.y, height_low, height_mid);
    if (anim) anim->SetFloat("SCBallHeight", h);
    _strNextTrigger = left ? "LTrySideCatch" : "RTrySideCatch";
    _strNextState = left ? "Base Layer.LSideCatch" : "Base Layer.RSideCatch";
    // Blends the low and middle clips by height. At h = 1.55, r is 0.5, so contact comes at 0.179
    // of the clip and landing at 0.4305; clips of 40 and 50 steps give n = 45.
    const float r = (h - height_low) / (height_mid - height_low);
    _normalizedPeriod_start_catch = (1 - r) * mP_catchBall_side_low + r * mP_catchBall_side_mid;
    n = static_cast<int>(std::floor((1 - r) * static_cast<float>(frames_sc_low) +
                                    r * static_cast<float>(frames_sc_mid)));
    _normalizedPeriod_start_land = (1 - r) * mP_land_side_low + r * mP_land_side_mid;
  } else {
    const float h = std::clamp(p.y, height_low, height_high);
    if (anim) anim->SetFloat("SCBallHeight", h);
    _strNextTrigger = "TryStandFrontCatch";
    _strNextState = "Base Layer.StandFrontCatch";
    float a = 0, b = 0;
    int fa = 0, fb = 0;
    float r = 0;
    // Front catches blend across three clips in two ranges that meet at height_mid. At h = 3.1 the
    // upper range gives r = 0.5 and contact at 0.3035. The landing period is not set here, and
    // SubUpdate does not use it for a front catch.
    if (h <= height_mid) {
      r = (h - height_low) / (height_mid - height_low);
      a = mP_catchBall_front_low, b = mP_catchBall_front_mid;
      fa = frames_fc_low, fb = frames_fc_mid;
    } else {
      r = (h - height_mid) / (height_high - height_mid);
      a = mP_catchBall_front_mid, b = mP_catchBall_front_high;
      fa = frames_fc_mid, fb = frames_fc_high;
    }
    _normalizedPeriod_start_catch = (1 - r) * a + r * b;
    n = static_cast<int>(std::floor((1 - r) * static_cast<float>(fa) + r * static_cast<float>(fb)));
  }
  // Steps from the start of the clip to contact at standard speed: 0.179 of 45 steps gives 8.
  const int b = static_cast<int>(std::floor(_normalizedPeriod_start_catch * static_cast<float>(n)));
  // Makes the hand late, so the ball gets past. After a wrong guess the timing stays, since the
  // dive already misses. This must precede the comparison below, which decides between waiting and
  // hurrying.
  if (!doesSaveSuccess && !guessedWrong) {
    const double t = 0.2 + 0.2 * KeeperRandom::NextDouble();
    frames2CatchBall +=
        RoundHalfEven(t / static_cast<double>(FieldConfig::TIME_SCALE) * GameConfig::NFrameCount);
  }
  // With b = 8, a ball 20 steps away means a wait of 12 at standard speed. A ball 5 steps away
  // leaves no time to wait, so the save starts at once at speed 3.2.
  if (frames2CatchBall < b) {
    _nextStateSpeed = 2.0f * static_cast<float>(b) / static_cast<float>(frames2CatchBall);
    return 0;
  }
  _nextStateSpeed = getStandardAniSpeed();
  return frames2CatchBall - b;
}

void GKSave::PlaySaveBallMove() {
  // The trigger is empty until a save is planned and again after Reset, so nothing fires then.
  if (platform::Animator* anim = _animator.Get(); anim && !_strNextTrigger.empty())
    anim->SetTrigger(_strNextTrigger);
}

void GKSave::SubUpdate() {
  platform::Animator* anim = _animator.Get();
  // Waits until layer 0 has settled in one state, so the time read below belongs to the catch and
  // not to a blend between states.
  if (anim == nullptr || anim->IsInTransition(0)) return;
  const platform::AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
  platform::BodyPart hand;
  _WhichHand holder;
  platform::TargetWeights handWeights{platform::Vector3::One(), 0.0f};
  float rootEnd = _normalizedPeriod_start_land;
  bool side = true;
  if (info.IsName("Base Layer.LSideCatch")) {
    hand = platform::BodyPart::RightHand;
    holder = _WhichHand::RightHand;
  } else if (info.IsName("Base Layer.RSideCatch")) {
    hand = platform::BodyPart::LeftHand;
    holder = _WhichHand::LeftHand;
  } else if (info.IsName("Base Layer.StandFrontCatch")) {
    hand = platform::BodyPart::RightHand;
    holder = _WhichHand::LeftHand;
    // No weight on y: the hand is matched only along the ground, and its height comes from the
    // clip blend set through SCBallHeight.
    handWeights.position = {1.0f, 0.0f, 1.0f};
    rootEnd = 1.0f;
    side = false;
  } else {
    return;
  }
  if (anim->GetSpeed() != _nextStateSpeed) anim->SetSpeed(_nextStateSpeed);
  // Up to the contact time the hand is drawn to the ball; after it, the body is drawn to the fall
  // line near the goal, keeping its own z.
  if (info.normalizedTime <= _normalizedPeriod_start_catch) {
    anim->MatchTarget(_ballPos, platform::Quaternion::Identity(), hand, handWeights, 0.0f,
                      _normalizedPeriod_start_catch);
  } else {
    const platform::Vector3 line{_xPos_goalline, 0.0f, GetTransform().Position().z};
    anim->MatchTarget(line, platform::Quaternion::Identity(), platform::BodyPart::Root,
                      {platform::Vector3::One(), 0.0f}, _normalizedPeriod_start_catch, rootEnd);
    // The flag makes this happen once per save; without a ball it stays false and the next step
    // tries again.
    if (_bCatchBallOrNot && !_bHoldingBall) Start2HoldBall(holder);
  }
  // After landing, a hurried dive returns to standard speed. This has to stay below the earlier
  // SetSpeed, which restores the planned speed on each step.
  if (side && info.normalizedTime > _normalizedPeriod_start_land)
    anim->SetSpeed(getStandardAniSpeed());
}

void GKSave::Start2HoldBall(_WhichHand whichHand) {
  Ball3d* ball = EngineDataMgr::Instance().ballObj.Get();
  if (ball == nullptr) return;
  ball->Captured();
  // Set before the palm is looked up, so with a missing palm the ball is still captured once but
  // keeps its parent.
  _bHoldingBall = true;
  const bool left = whichHand == _WhichHand::LeftHand;
  platform::SceneObject* palm = left ? transLeftPalm.Get() : transRightPalm.Get();
  if (palm == nullptr) return;
  ball->GetObject().SetParent(palm, true);
  // Must follow SetParent, because the offset is relative to the palm.
  ball->GetTransform().SetLocalPosition(left ? offsetPosLeftPalm : offsetPosRightPalm);
}

// Leaves the ball's parent alone, and _nextStateSpeed too, which the next When2Play sets on either
// return path.
void GKSave::Reset() {
  _bHoldingBall = false;
  _bCatchBallOrNot = false;
  _strNextTrigger.clear();
  _strNextState.clear();
  if (platform::Animator* anim = _animator.Get()) anim->SetSpeed(getStandardAniSpeed());
}

}  // namespace matchview
