// An animator: named parameters (triggers, floats, ints, bools), a playback speed and, with a
// controller asset (AnimatorController.h), a simulated state machine on each of its layers: the
// current state and its normalised time (the whole part counts the loops done), transitions
// taken on triggers or at a clip's end, the state being blended in. Nothing is skinned or posed:
// target-matching requests are recorded, and every request lands in a call log stamped with the
// World's fixed step, which tests and debug views read.
//
// The machine advances once per fixed step, after every other component (kExecutionOrder), by
// the step times the animator's speed times the state's speed; layers advance in order. While a
// transition runs, both states move on and the transition ends once its duration has passed.
// Otherwise the advance takes at most one transition (from any state first, then the current
// state's, each in the layer's order; a trigger stays set until a transition takes it): the state
// taken starts at time 0 at the end of the step, at once without a duration, else blended in
// over it. The clip events an advance passes are sent to the object (SendAnimationEvent) once
// the whole advance is done: per layer, those of the current state's clips in time order, then
// those of the state being blended in; a looping state sends them again in every loop, and a
// state's first advance includes its start time. Only clips carrying weight send.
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

  // Starts a state (short name or full path) of the layer at once at a normalised time, ending
  // the layer's transition; layer -1 is the first layer holding the state. An unknown state or
  // layer only records the request.
  void Play(const std::string& strState, int iLayer, float fNormalizedTime);
  void Play(const std::string& strState, float fNormalizedTime = 0.0f) {
    Play(strState, -1, fNormalizedTime);
  }

  // The controller's layers (0 without a controller); a layer outside them has no state and no
  // transition.
  int LayerCount() const { return static_cast<int>(m_kLayers.size()); }
  bool IsInTransition(int iLayer) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int iLayer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int iLayer) const;
  // The clips the layer's current state plays: its clip, or the children of its blend that carry
  // weight at the blend parameter, in threshold order. Empty without a state.
  std::vector<const AnimationClipInfo*> GetCurrentAnimatorClipInfo(int iLayer) const;
  // The controller's clips (none without a controller).
  const std::vector<AnimationClipInfo>& Clips() const;

  void MatchTarget(Vector3 position, Quaternion rotation, BodyPart part, TargetWeights weights,
                   float fStartTime, float fEndTime);
  // The most recent requests, oldest first (at most the log capacity).
  const std::deque<TargetMatch>& TargetMatches() const { return m_kMatches; }

  // One step of every layer's machine by dt seconds (scaled by the speeds), then the clip events
  // it passed.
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
  // One layer's machine.
  struct LayerRun {
    int current = -1;
    float currentTime = 0.0f;
    bool currentFresh = true;  // not advanced since it started
    int next = -1;
    float nextTime = 0.0f;
    bool nextFresh = true;
    float transitionElapsed = 0.0f;
    float transitionDuration = 0.0f;
  };

  void Record(const char* op, std::string_view strName, std::string strValue);
  std::int64_t Step() const;
  const AnimatorController::Layer* LayerDef(int iLayer) const;
  const LayerRun* Run(int iLayer) const;
  // Each child's weight in a state's motion at the current blend parameter (1 for a clip).
  std::vector<float> WeightsOf(const AnimatorController::State& s) const;
  // Seconds of a state's motion at the current blend parameter.
  float LengthOf(const AnimatorController::State& s) const;
  // The same with the weights already known.
  static float LengthAt(const AnimatorController::State& s, const std::vector<float>& w);
  static void StartState(LayerRun& run, int iState, float fTime, bool bFresh = true);
  void AdvanceLayer(std::size_t iLayer, float d, std::vector<std::string>& events);
  // Moves a state's time on by d seconds of animator time, adding the clip events passed.
  void AdvanceState(const AnimatorController::State& s, float d, float& time, bool& fresh,
                    std::vector<std::string>& events) const;

  std::shared_ptr<AnimatorController> m_kController;
  std::vector<LayerRun> m_kLayers;
  std::map<std::string, bool, std::less<>> m_kTriggers;
  std::map<std::string, float, std::less<>> m_kFloats;
  std::map<std::string, int, std::less<>> m_kInts;
  std::map<std::string, bool, std::less<>> m_kBools;
  float m_fSpeed = 1.0f;
  std::deque<Call> m_kLog;
  std::deque<TargetMatch> m_kMatches;
  std::size_t m_uLogCapacity = kDefaultLogCapacity;
  static constexpr std::uint64_t kDigestSeed = 14695981039346656037ull;
  std::uint64_t m_uDigest = kDigestSeed;
  std::uint64_t m_uCalls = 0;
};

}  // namespace platform
