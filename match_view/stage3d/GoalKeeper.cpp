/*
 * Runs a keeper as a small state machine over the buffered frames. Each update first lets the
 * footballer base take its frame, then swaps Free and WatchingBall by possession, looks for a
 * coming outcome and acts on the resulting state. A found outcome picks a ball frame, and GKSave
 * turns it into a wait; the wait leads through Wait2Save to Saving, or straight to Saving when it
 * is zero. Only Reset leads back out of Saving here.
 */
#include "match_view/stage3d/GoalKeeper.h"

#include <algorithm>

#include "match_engine/config/FieldConfig.h"
#include "match_view/stage3d/Ball3d.h"
#include "match_view/stage3d/EngineDataMgr.h"
#include "match_view/stage3d/GKSave.h"
#include "match_view/stage3d/RealTimeMatchMgr.h"
#include "platform_api/anim/Animator.h"
#include "platform_api/scene/SceneObject.h"

namespace matchview {
namespace {

using Tobra::EventType;
using Tobra::FieldConfig;

// An empty type compares unequal to each of these, so frames without an event are no outcome.
// ShootAside is left out on purpose of this test and is checked separately where it matters.
bool IsOutcome(std::optional<EventType> t) {
  return t == EventType::PenaltyGoal || t == EventType::PenaltyFailed || t == EventType::Goal ||
         t == EventType::Save;
}

}  // namespace

void GoalKeeper::OnStart() {
  Footballer3dBase::OnStart();
  OnFrameAdd = [this] { onFrameAdd(); };
  _gkSave = GetObject().GetOrAddComponent<GKSave>();
}

// Runs from the append hook, so the new frame is already counted. With 60 frames buffered the
// outcome sits at index 59 and the action goes to index 10, 49 frames earlier. With fewer than 50
// frames there is no such index and nothing is announced.
void GoalKeeper::onFrameAdd() {
  const int count = static_cast<int>(FrameCaches.size());
  if (count == 0) return;
  const std::optional<EventType> type = FrameCaches.back().CType;
  if (IsOutcome(type) && count - 1 >= GameConfig::SaveDelayFrame - 1)
    setAction(*type, count - GameConfig::SaveDelayFrame);
}

void GoalKeeper::Reset() {
  MovingEntity::Reset();
  SetAnimTrigger("Back2Idle");
  if (GKSave* save = _gkSave.Get()) save->Reset();
  // Undoes enterSavingState: the frames move the keeper again.
  MoveAsFrame = true;
  _gkState = GKStates::Free;
}

void GoalKeeper::SetCloth(const Clothes& clothes) {
  ApplyKit(clothes);
  PutKitTexture(clothes.glove, kGloveMaterial);
}

void GoalKeeper::clampGKPos() {
  platform::Transform& t = GetTransform();
  platform::Vector3 p = t.LocalPosition();
  p.x = std::clamp(p.x, 0.5f, FieldConfig::FIELD_X - 0.5f);
  // In a shoot-out the keeper is also held within 0.2 of the middle of the goal line's z range.
  if (RealTimeMatchMgr::Instance().IsInPenaltyShootOut)
    p.z = std::clamp(p.z, FieldConfig::FIELD_Y / 2 - 0.2f, FieldConfig::FIELD_Y / 2 + 0.2f);
  t.SetLocalPosition(p);
}

// Clamps first, so that the save movement starts from a position inside the limits. Clearing
// MoveAsFrame stops ConsumeFrame from pulling the keeper back to its buffered positions during the
// save.
void GoalKeeper::enterSavingState() {
  clampGKPos();
  if (GKSave* save = _gkSave.Get()) save->PlaySaveBallMove();
  MoveAsFrame = false;
  _gkState = GKStates::Saving;
}

bool GoalKeeper::chooseOneBestSaveFrame(int startIndex, std::optional<Player3dFrame>& frameSaved,
                                        int& frameIndex) const {
  frameSaved.reset();
  frameIndex = -1;
  const Ball3d* ball = EngineDataMgr::Instance().ballObj.Get();
  if (ball == nullptr) return false;
  float best = 0.0f;
  // Bounded by the ball's own frame count, so each GetFrame in the loop holds a value.
  const int end = std::min(GameConfig::NFrameCount, static_cast<int>(ball->FrameCount()));
  for (int i = std::max(startIndex, 0); i < end; ++i) {
    const std::optional<Player3dFrame> f = ball->GetFrame(static_cast<std::size_t>(i));
    float off = 0.0f;
    if (GKSave::IsPosGood2Save(f->V3Pos, off)) {
      frameSaved = f;
      frameIndex = i;
      return true;
    }
    // The first frame is taken whatever its offset; later ones must be strictly nearer, so a tie
    // keeps the earlier frame.
    if (frameIndex < 0 || off < best) {
      best = off;
      frameSaved = f;
      frameIndex = i;
    }
  }
  return frameIndex >= 0;
}

void GoalKeeper::prepareSaveState(std::optional<EventType> eventType, int index) {
  GKSave* save = _gkSave.Get();
  if (!eventType || save == nullptr) return;
  std::optional<Player3dFrame> frame;
  int i = 0;
  if (!chooseOneBestSaveFrame(index, frame, i)) return;
  // The index counts from zero, so i + 1 is the number of frames up to and including the chosen
  // one: index 12 passes 13.
  const platform::Vector3 p = frame->V3Pos;
  switch (*eventType) {
    case EventType::Save:
      _frames2Save = save->When2Play(i + 1, p, true, true, false);
      break;
    case EventType::Goal:
      _frames2Save = save->When2Play(i + 1, p, false, false, false);
      break;
    case EventType::PenaltyGoal:
      _frames2Save = save->When2Play(i + 1, p, false, false, true);
      break;
    case EventType::PenaltyFailed:
      _frames2Save = save->When2Play(i + 1, p, true, false, false);
      break;
    default:
      // A shot wide of the goal: no save to plan, nothing changes.
      return;
  }
  if (_frames2Save != 0) {
    _gkState = GKStates::Wait2Save;
  } else {
    enterSavingState();
  }
}

void GoalKeeper::SaveTriggers() {
  const std::size_t count = FrameCaches.size();
  if (FirstFrame.CType == EventType::Shoot || FirstFrame.CType == EventType::PenaltyShoot) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::optional<EventType> t = FrameCaches[i].CType;
      // ShootAside ends the search too, so an outcome that belongs to a later shot is not taken
      // for this one.
      if (IsOutcome(t) || t == EventType::ShootAside) {
        prepareSaveState(t, 0);
        return;
      }
    }
    return;
  }
  // Without a shot on the current frame, only an announced outcome can start a plan.
  if (!IsOutcome(FirstFrame.CNextType)) return;
  const std::size_t end = std::min(count, static_cast<std::size_t>(GameConfig::NFrameCount));
  for (std::size_t i = 0; i < end; ++i) {
    const std::optional<EventType> t = FrameCaches[i].CType;
    // A shot buffered before the outcome makes its own plan once it becomes the current frame, so
    // planning now would be too early.
    if (t == EventType::Shoot || t == EventType::PenaltyShoot) return;
    if (t != FirstFrame.CNextType) continue;
    if (t == EventType::PenaltyFailed) {
      const Ball3d* ball = EngineDataMgr::Instance().ballObj.Get();
      const std::optional<Player3dFrame> b = ball ? ball->GetFrame(i) : std::nullopt;
      // A missed penalty wide of the low-x goal: no save.
      if (b && b->V3Pos.x < -FieldConfig::GOAL_DEPTH) return;
    }
    prepareSaveState(t, 0);
    return;
  }
}

void GoalKeeper::EntityUpdate() {
  Footballer3dBase::EntityUpdate();
  // Ends the step before the state logic, so the state and any running wait stay as they are.
  if (!FrameRunning) {
    SetIdelState();
    return;
  }
  if (FirstFrame.CType == EventType::Goal) {
    EngineDataMgr& data = EngineDataMgr::Instance();
    if (platform::Animator* net = (Team == 1 ? data.MyNetAnimator : data.OppoNetAnimator).Get())
      net->SetTrigger("Shoot");
  }
  const bool inControl =
      RealTimeMatchMgr::Instance().CheckIfInControl(static_cast<Tobra::TeamEnum>(Team));
  // Possession swaps only these two states; a planned or running save is not cancelled by it.
  // SaveTriggers comes afterwards, so a plan made in this step wins over the swap.
  if (inControl && _gkState == GKStates::WatchingBall) {
    _gkState = GKStates::Free;
  } else if (!inControl && _gkState == GKStates::Free) {
    _gkState = GKStates::WatchingBall;
  }
  SaveTriggers();

  switch (_gkState) {
    case GKStates::Free:
      SetData(FrontDir, {}, false, SpeedNotZero);
      SetAnimFloat("fSpeed", NormalizedSpeed);
      SetAnimFloat("lSpeed", 0.0f);
      SetAnimFloat("guard", 0.0f);
      break;
    case GKStates::WatchingBall:
      clampGKPos();
      SetData(RealTimeMatchMgr::Instance().IsInPenaltyShootOut ? GameConfig::penaltyPointPos
                                                               : BallPosition,
              {}, false, true);
      SetBlendFromBallDirection();
      SetGuardWeight();
      break;
    case GKStates::Wait2Save:
      // The step that plans the save also reaches this line, so a wait of 1 starts the save in
      // that same update.
      if (--_frames2Save == 0) enterSavingState();
      clampGKPos();
      SetData(BallPosition, {}, false, SpeedNotZero);
      SetBlendFromBallDirection();
      SetGuardWeight();
      break;
    case GKStates::Saving:
      if (GKSave* save = _gkSave.Get()) save->SubUpdate();
      break;
  }
}

}  // namespace matchview
