// An animator: named parameters (triggers, floats, ints, bools), a playback speed and, with a
// controller asset (AnimatorController.h), a simulated state machine on its base layer: the
// current state and its normalised time, transitions taken on triggers or at a clip's end, the
// state being blended in. Nothing is skinned or posed: target-matching requests are recorded,
// and every request lands in a call log stamped with the World's fixed step, which tests and
// debug views read.
//
// The machine advances once per fixed step, after every other component (kExecutionOrder), by
// the step times the animator's speed times the state's speed. While a transition runs, both
// states move on and the transition ends once its duration has passed. Otherwise the advance
// takes at most one transition (from any state first, then the current state's, each in the
// controller's order; a trigger stays set until a transition takes it): the state taken starts
// at time 0 at the end of the step, at once without a duration, else blended in over it.
// Template type "Animator" {"speed", "controller": {"$asset": path, "type": "AnimatorController"}}.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform_api/anim/AnimatorController.h"
#include "platform_api/math/Quaternion.h"
#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"

namespace platform {

// A state as seen at one moment; `state` is null when the animator has none (no controller, or
// no next state outside a transition).
struct AnimatorStateInfo {
  const AnimatorController::State* state = nullptr;
  float normalizedTime = 0.0f;
  float length = 0.0f;  // seconds of the motion at the current blend
  float speed = 0.0f;   // the state's own speed
  // Short name ("LSideCatch") or full path ("Base Layer.LSideCatch").
  bool IsName(std::string_view strName) const {
    return state != nullptr && (state->name == strName || state->fullPath == strName);
  }
  std::string_view Name() const { return state ? std::string_view(state->name) : ""; }
  std::string_view FullPath() const { return state ? std::string_view(state->fullPath) : ""; }
};

enum class BodyPart : int { Root = 0, LeftHand = 1, RightHand = 2 };

struct TargetWeights {
  Vector3 position = Vector3::One();
  float rotation = 0.0f;
};

// One recorded target-matching request.
struct TargetMatch {
  Vector3 position;
  Quaternion rotation;
  BodyPart part = BodyPart::Root;
  TargetWeights weights;
  float startTime = 0.0f;
  float endTime = 1.0f;
  std::int64_t step = 0;
};

class Animator : public Component {
 public:
  static constexpr int kExecutionOrder = 1 << 20;
  static constexpr std::size_t kDefaultLogCapacity = 4096;

  // One recorded request: the operation ("SetTrigger", "ResetTrigger", "SetFloat", "SetInteger",
  // "SetBool", "SetSpeed", "Play", "MatchTarget", and "Transition" when the machine starts one),
  // the parameter or state name, the value as text and the fixed step it happened in.
  struct Call {
    std::string op;
    std::string name;
    std::string value;
    std::int64_t step = 0;
    bool operator==(const Call&) const = default;
  };

  // A new controller starts its default state at time 0 with the parameters' defaults.
  void SetController(std::shared_ptr<AnimatorController> controller);
  const std::shared_ptr<AnimatorController>& Controller() const { return m_kController; }

  void SetTrigger(const std::string& strName);
  void ResetTrigger(const std::string& strName);
  // A trigger stays set until a transition consumes it (ConsumeTrigger) or it is reset.
  bool IsTriggerSet(const std::string& strName) const;
  bool ConsumeTrigger(const std::string& strName);

  void SetFloat(const std::string& strName, float fValue);
  float GetFloat(const std::string& strName) const;  // 0 when never set
  void SetInteger(const std::string& strName, int iValue);
  int GetInteger(const std::string& strName) const;
  void SetBool(const std::string& strName, bool bValue);
  bool GetBool(const std::string& strName) const;

  float GetSpeed() const { return m_fSpeed; }
  void SetSpeed(float fSpeed);

  // Starts a state (short name or full path) at once at a normalised time, ending a transition;
  // an unknown state only records the request.
  void Play(const std::string& strState, float fNormalizedTime = 0.0f);

  // Layer 0 is the only layer; other layers have no state and no transition.
  bool IsInTransition(int iLayer) const { return iLayer == 0 && m_iNext >= 0; }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int iLayer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int iLayer) const;
  // The controller's clips (none without a controller).
  const std::vector<AnimationClipInfo>& Clips() const;

  void MatchTarget(Vector3 position, Quaternion rotation, BodyPart part, TargetWeights weights,
                   float fStartTime, float fEndTime);
  // The most recent requests, oldest first (at most the log capacity).
  const std::deque<TargetMatch>& TargetMatches() const { return m_kMatches; }

  // One step of the state machine by dt seconds (scaled by the speeds).
  void Advance(float dt);

  // The most recent calls, oldest first (at most the log capacity), and a digest of every call
  // recorded (op, name, value, step) since the last clear, for comparing whole runs.
  const std::deque<Call>& CallLog() const { return m_kLog; }
  void ClearCallLog();
  std::uint64_t CallLogDigest() const { return m_uDigest; }
  std::uint64_t CallCount() const { return m_uCalls; }
  void SetCallLogCapacity(std::size_t n) { m_uLogCapacity = n; }

  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 protected:
  void OnCreate() override;
  void OnFixedUpdate(float dt) override { Advance(dt); }

 private:
  void Record(const char* op, std::string_view strName, std::string strValue);
  std::int64_t Step() const;
  // Seconds of a state's motion at the current blend parameter.
  float LengthOf(int iState) const;
  void StartState(int iState, float fTime);

  std::shared_ptr<AnimatorController> m_kController;
  std::map<std::string, bool, std::less<>> m_kTriggers;
  std::map<std::string, float, std::less<>> m_kFloats;
  std::map<std::string, int, std::less<>> m_kInts;
  std::map<std::string, bool, std::less<>> m_kBools;
  float m_fSpeed = 1.0f;
  int m_iCurrent = -1;
  float m_fCurrentTime = 0.0f;
  int m_iNext = -1;
  float m_fNextTime = 0.0f;
  float m_fTransitionElapsed = 0.0f;
  float m_fTransitionDuration = 0.0f;
  std::deque<Call> m_kLog;
  std::deque<TargetMatch> m_kMatches;
  std::size_t m_uLogCapacity = kDefaultLogCapacity;
  static constexpr std::uint64_t kDigestSeed = 14695981039346656037ull;
  std::uint64_t m_uDigest = kDigestSeed;
  std::uint64_t m_uCalls = 0;
};

}  // namespace platform
