/*
 * Runs one state machine per controller layer and records the requests made to it. Setters and
 * Play act at once, while Advance, called from the fixed update, moves every layer and gathers the
 * names of the clip events passed, sending them only after the last layer is done. m_kLayers holds
 * the changing state and runs parallel to the controller's own layer list, so one index serves
 * both. The layers share the parameter maps, which means a trigger used up by one layer is gone
 * for those after it. Record feeds both the bounded log and a running digest.
 */
#include "platform_api/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform_api/anim/AnimationEvents.h"
#include "platform_api/scene/World.h"

namespace platform {
namespace {

// Shortest text that reads back as the same float.
std::string FloatText(float f) {
  char buf[32];
  // Nine significant digits are enough for any float, so the loop ends with a usable text; 0.1f
  // already stops at 6 digits with "0.1". NaN equals nothing, so it runs through all passes and
  // keeps its last text.
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
    if (std::strtof(buf, nullptr) == f) break;
  }
  return buf;
}

void Mix(std::uint64_t& h, std::string_view s) {
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // A closing byte, which UTF-8 text never contains, marks the end of each string. Without it "ab"
  // then "c" would hash the same as "a" then "bc".
  h ^= 0xff;
  h *= 1099511628211ull;
}

// Occurrences of one clip event sent by one advance at most (a tiny looping clip at a high speed).
constexpr int kMaxEventLoops = 64;

}  // namespace

void Animator::OnCreate() { SetExecutionOrder(kExecutionOrder); }

std::int64_t Animator::Step() const { return GetWorld().GetTime().FixedStepCount(); }

void Animator::Record(const char* op, std::string_view strName, std::string strValue) {
  const std::int64_t step = Step();
  // Digest and count are updated before the capacity check, so they also cover calls the log drops
  // or, at capacity 0, never stores. The order of these fields is part of the digest.
  Mix(m_uDigest, op);
  Mix(m_uDigest, strName);
  Mix(m_uDigest, strValue);
  Mix(m_uDigest, std::to_string(step));
  ++m_uCalls;
  if (m_uLogCapacity == 0) return;
  if (m_kLog.size() >= m_uLogCapacity) m_kLog.pop_front();
  m_kLog.push_back({op, std::string(strName), std::move(strValue), step});
}

// The digest returns to its seed so that two runs cleared at the same point can be compared.
// Parameters and layers are not touched.
void Animator::ClearCallLog() {
  m_kLog.clear();
  m_kMatches.clear();
  m_uDigest = kDigestSeed;
  m_uCalls = 0;
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  m_kController = std::move(controller);
  // The old runs hold state indices of the previous controller, so they go before anything else;
  // with a null controller no layers remain.
  m_kLayers.clear();
  if (!m_kController) return;
  // Defaults go straight into the maps rather than through the setters, so they leave no trace in
  // the log. They are stored as floats: an Int drops its fraction, a Bool is true for anything but
  // 0, and a Trigger starts unset whatever its default.
  for (const auto& p : m_kController->Parameters()) {
    switch (p.type) {
      case AnimatorController::ParamType::Float:
        m_kFloats[p.name] = p.defaultValue;
        break;
      case AnimatorController::ParamType::Int:
        m_kInts[p.name] = static_cast<int>(p.defaultValue);
        break;
      case AnimatorController::ParamType::Bool:
        m_kBools[p.name] = p.defaultValue != 0.0f;
        break;
      case AnimatorController::ParamType::Trigger:
        m_kTriggers[p.name] = false;
        break;
    }
  }
  for (const auto& layer : m_kController->Layers()) {
    LayerRun run;
    run.current = layer.defaultState;
    m_kLayers.push_back(run);
  }
}

void Animator::SetTrigger(const std::string& strName) {
  // A name the controller does not declare is simply added.
  m_kTriggers[strName] = true;
  Record("SetTrigger", strName, "");
}

void Animator::ResetTrigger(const std::string& strName) {
  m_kTriggers[strName] = false;
  Record("ResetTrigger", strName, "");
}

bool Animator::IsTriggerSet(const std::string& strName) const {
  auto it = m_kTriggers.find(strName);
  return it != m_kTriggers.end() && it->second;
}

// Tests and clears in one step, so one SetTrigger drives at most one transition. Nothing is
// recorded here.
bool Animator::ConsumeTrigger(const std::string& strName) {
  auto it = m_kTriggers.find(strName);
  if (it == m_kTriggers.end() || !it->second) return false;
  it->second = false;
  return true;
}

void Animator::SetFloat(const std::string& strName, float fValue) {
  auto it = m_kFloats.find(strName);
  if (it == m_kFloats.end()) {
    m_kFloats.emplace(strName, fValue);
  } else {
    it->second = fValue;
  }
  Record("SetFloat", strName, FloatText(fValue));
}

float Animator::GetFloat(const std::string& strName) const {
  auto it = m_kFloats.find(strName);
  return it == m_kFloats.end() ? 0.0f : it->second;
}

void Animator::SetInteger(const std::string& strName, int iValue) {
  m_kInts[strName] = iValue;
  Record("SetInteger", strName, std::to_string(iValue));
}

int Animator::GetInteger(const std::string& strName) const {
  auto it = m_kInts.find(strName);
  return it == m_kInts.end() ? 0 : it->second;
}

void Animator::SetBool(const std::string& strName, bool bValue) {
  m_kBools[strName] = bValue;
  Record("SetBool", strName, bValue ? "true" : "false");
}

bool Animator::GetBool(const std::string& strName) const {
  auto it = m_kBools.find(strName);
  return it != m_kBools.end() && it->second;
}

void Animator::SetSpeed(float fSpeed) {
  m_fSpeed = fSpeed;
  Record("SetSpeed", "", FloatText(fSpeed));
}

void Animator::Play(const std::string& strState, int iLayer, float fNormalizedTime) {
  // Recorded before the lookup, so a request that finds no state is logged too.
  Record("Play", strState,
         iLayer < 0 ? FloatText(fNormalizedTime)
                    : FloatText(fNormalizedTime) + " layer " + std::to_string(iLayer));
  if (!m_kController) return;
  const int first = iLayer < 0 ? 0 : iLayer;
  // A layer beyond the last makes the range empty: with 2 layers and iLayer 5, first is 5 and last
  // is 1.
  const int last = iLayer < 0 ? LayerCount() - 1 : std::min(iLayer, LayerCount() - 1);
  for (int l = first; l <= last; ++l) {
    const int s = m_kController->FindState(strState, l);
    if (s < 0) continue;
    // The state starts fresh, so events at its start time are sent by the next advance rather than
    // by this call.
    StartState(m_kLayers[static_cast<std::size_t>(l)], s, fNormalizedTime);
    return;
  }
}

// Puts a state in place and clears the blend. The arguments are copies, so AdvanceLayer can pass
// run.next and run.nextTime although both are reset here.
void Animator::StartState(LayerRun& run, int iState, float fTime, bool bFresh) {
  run.current = iState;
  run.currentTime = fTime;
  run.currentFresh = bFresh;
  run.next = -1;
  run.nextTime = 0.0f;
  run.nextFresh = true;
  run.transitionElapsed = 0.0f;
  run.transitionDuration = 0.0f;
}

const AnimatorController::Layer* Animator::LayerDef(int iLayer) const {
  if (!m_kController || iLayer < 0 || iLayer >= LayerCount()) return nullptr;
  return &m_kController->Layers()[static_cast<std::size_t>(iLayer)];
}

const Animator::LayerRun* Animator::Run(int iLayer) const {
  if (iLayer < 0 || iLayer >= LayerCount()) return nullptr;
  return &m_kLayers[static_cast<std::size_t>(iLayer)];
}

// The weights add up to 1, with at most two neighbouring children above 0. The motion list must
// not be empty, and its thresholds must ascend.
std::vector<float> Animator::WeightsOf(const AnimatorController::State& s) const {
  const auto& m = s.motion;
  std::vector<float> w(m.size(), 0.0f);
  if (m.size() == 1 || s.blendParameter.empty()) {
    w.front() = 1.0f;
    return w;
  }
  const float v = GetFloat(s.blendParameter);
  if (v <= m.front().threshold) {
    w.front() = 1.0f;
    return w;
  }
  // Finds the first threshold at or above v and splits the weight with the child before it. For
  // thresholds 0, 1, 3 and v = 2 the span is 2 and r is 0.5, giving weights 0, 0.5, 0.5.
  for (std::size_t i = 1; i < m.size(); ++i) {
    if (v > m[i].threshold) continue;
    const float span = m[i].threshold - m[i - 1].threshold;
    const float r = span > 0.0f ? (v - m[i - 1].threshold) / span : 1.0f;
    w[i - 1] = 1.0f - r;
    w[i] = r;
    return w;
  }
  // Above the last threshold the last child plays alone.
  w.back() = 1.0f;
  return w;
}

float Animator::LengthOf(const AnimatorController::State& s) const {
  return LengthAt(s, WeightsOf(s));
}

float Animator::LengthAt(const AnimatorController::State& s, const std::vector<float>& w) {
  float len = 0.0f;
  // A weighted mean: clips of 1 and 2 seconds at weights 0.25 and 0.75 last 1.75 seconds.
  for (std::size_t i = 0; i < w.size(); ++i) len += w[i] * s.motion[i].clip.length;
  return len;
}

bool Animator::IsInTransition(int iLayer) const {
  const LayerRun* run = Run(iLayer);
  return run != nullptr && run->next >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int iLayer) const {
  const LayerRun* run = Run(iLayer);
  const AnimatorController::Layer* def = LayerDef(iLayer);
  if (run == nullptr || def == nullptr || run->current < 0) return {};
  const auto& s = def->states[static_cast<std::size_t>(run->current)];
  // The state pointer leads into the controller, so it must not be kept longer than the
  // controller's data lives.
  return {&s, run->currentTime, LengthOf(s), s.speed};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int iLayer) const {
  const LayerRun* run = Run(iLayer);
  const AnimatorController::Layer* def = LayerDef(iLayer);
  if (run == nullptr || def == nullptr || run->next < 0) return {};
  const auto& s = def->states[static_cast<std::size_t>(run->next)];
  return {&s, run->nextTime, LengthOf(s), s.speed};
}

std::vector<const AnimationClipInfo*> Animator::GetCurrentAnimatorClipInfo(int iLayer) const {
  std::vector<const AnimationClipInfo*> clips;
  const LayerRun* run = Run(iLayer);
  const AnimatorController::Layer* def = LayerDef(iLayer);
  if (run == nullptr || def == nullptr || run->current < 0) return clips;
  const auto& s = def->states[static_cast<std::size_t>(run->current)];
  const std::vector<float> w = WeightsOf(s);
  for (std::size_t i = 0; i < w.size(); ++i) {
    if (w[i] > 0.0f) clips.push_back(&s.motion[i].clip);
  }
  return clips;
}

const std::vector<AnimationClipInfo>& Animator::Clips() const {
  // Static, so the returned reference stays valid when there is no controller.
  static const std::vector<AnimationClipInfo> kNone;
  return m_kController ? m_kController->Clips() : kNone;
}

void Animator::MatchTarget(Vector3 position, Quaternion rotation, BodyPart part,
                           TargetWeights weights, float fStartTime, float fEndTime) {
  const std::int64_t step = Step();
  if (m_uLogCapacity > 0) {
    if (m_kMatches.size() >= m_uLogCapacity) m_kMatches.pop_front();
    m_kMatches.push_back({position, rotation, part, weights, fStartTime, fEndTime, step});
  }
  // Indexed by the value of BodyPart, so the order here must follow that enum.
  static const char* const kParts[] = {"Root", "LeftHand", "RightHand"};
  Record("MatchTarget", kParts[static_cast<int>(part)],
         FloatText(position.x) + " " + FloatText(position.y) + " " + FloatText(position.z) + " " +
             FloatText(weights.position.x) + " " + FloatText(weights.position.y) + " " +
             FloatText(weights.position.z) + " " + FloatText(weights.rotation) + " " +
             FloatText(fStartTime) + " " + FloatText(fEndTime));
}

void Animator::AdvanceState(const AnimatorController::State& s, float d, float& time, bool& fresh,
                            std::vector<std::string>& events) const {
  // Computed once, so that the length and the choice of sending clips rest on the same blend.
  const std::vector<float> w = WeightsOf(s);
  const float len = LengthAt(s, w);
  const float t0 = time;
  // A motion without length counts as one second, so its exit transitions still come.
  const float t1 = t0 + d * s.speed / (len > 0.0f ? len : 1.0f);
  time = t1;
  // Paused or moving backward, a state sends nothing and stays fresh, so its start time still
  // counts once it moves forward.
  if (!(t1 > t0)) return;
  const bool from = fresh;  // a fresh state includes its start time
  fresh = false;
  std::vector<std::pair<float, const std::string*>> passed;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const AnimationClipInfo& clip = s.motion[i].clip;
    if (w[i] <= 0.0f) continue;
    for (const AnimationClipEvent& ev : clip.events) {
      // Each event is scaled by its own clip's length, not the blended one, because all clips of a
      // blend share one normalised time.
      const float e = clip.length > 0.0f ? ev.time / clip.length : 0.0f;
      // Occurrences k + e in (t0, t1], or [t0, t1] when fresh; k = 0 only without loop.
      double k = std::max(0.0, from ? std::ceil(double(t0) - e) : std::floor(double(t0) - e) + 1);
      // Take e = 0.25, t0 = 0.9 and t1 = 2.3 in a state that is not fresh: k starts at 1. With
      // loop kEnd is 2, so the event falls at 1.25 and 2.25; without loop kEnd is 0 and nothing is
      // sent.
      const double kEnd = s.loop ? std::floor(double(t1) - e) : std::min(0.0, double(t1) - e);
      for (int n = 0; k <= kEnd && n < kMaxEventLoops; k += 1.0, ++n)
        passed.emplace_back(static_cast<float>(k + e), &ev.function);
    }
  }
  // Events at the same moment keep the order of the motion's clips, then that of the clip's event
  // list.
  std::stable_sort(passed.begin(), passed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& p : passed) events.push_back(*p.second);
}

void Animator::AdvanceLayer(std::size_t iLayer, float d, std::vector<std::string>& events) {
  LayerRun& run = m_kLayers[iLayer];
  const AnimatorController::Layer& def = m_kController->Layers()[iLayer];
  if (run.current < 0) return;
  const auto& states = def.states;
  auto state = [&](int i) -> const AnimatorController::State& {
    return states[static_cast<std::size_t>(i)];
  };
  // While blending, no transition is looked at, so triggers set meanwhile wait until the blend is
  // over.
  if (run.next >= 0) {
    AdvanceState(state(run.current), d, run.currentTime, run.currentFresh, events);
    AdvanceState(state(run.next), d, run.nextTime, run.nextFresh, events);
    // Blend time follows the animator's speed but not the states' own. When it is used up, the
    // incoming state becomes current and keeps the time and freshness it has reached.
    run.transitionElapsed += d;
    if (run.transitionElapsed >= run.transitionDuration)
      StartState(run, run.next, run.nextTime, run.nextFresh);
    return;
  }
  // Pass 0 tries the transitions from any state (from is -1), pass 1 those of the current state.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : def.transitions) {
      if (pass == 0 ? t.from != -1 : t.from != run.current) continue;
      // A negative exitTime means no waiting. The time compared is the one before this step's move
      // and counts whole loops, so an exitTime of 1 holds from the end of the first loop onward.
      if (t.exitTime >= 0.0f && run.currentTime < t.exitTime) continue;
      // This test must stay last, since it clears the trigger; placed before the exit time test,
      // it would spend a trigger on a transition that is not yet due.
      if (!t.trigger.empty() && !ConsumeTrigger(t.trigger)) continue;
      Record("Transition", state(t.to).fullPath, FloatText(t.duration));
      // The state taken starts at time 0 at the end of this step.
      if (t.duration <= 0.0f) {
        StartState(run, t.to, 0.0f);
        return;
      }
      // The outgoing state still makes this step's move, while the incoming one waits at time 0
      // until the next advance.
      AdvanceState(state(run.current), d, run.currentTime, run.currentFresh, events);
      run.next = t.to;
      run.nextTime = 0.0f;
      run.nextFresh = true;
      run.transitionElapsed = 0.0f;
      run.transitionDuration = t.duration;
      return;
    }
  }
  AdvanceState(state(run.current), d, run.currentTime, run.currentFresh, events);
}

void Animator::Advance(float dt) {
  if (!m_kController) return;
  // At speed 0 the times and a running blend stand still, yet a transition whose conditions hold
  // can still be taken.
  const float d = dt * m_fSpeed;
  std::vector<std::string> events;
  for (std::size_t l = 0; l < m_kLayers.size(); ++l) AdvanceLayer(l, d, events);
  // Receivers may call back into this animator, even to Play or to change the controller. That
  // cannot disturb the loop, because the layers are finished and events holds copies of the names.
  for (const std::string& method : events) SendAnimationEvent(GetObject(), method);
}

// The clone shares the controller asset but gets its own parameters and layer runs, so it carries
// on from the same moment, even in mid-transition. Fields are assigned directly because
// SetController would restart the default states and SetSpeed would add a log entry. The log,
// matches and digest are not copied here.
Component* Animator::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  Animator* a = CloneAs<Animator>(kTarget);
  a->m_kTriggers = m_kTriggers;
  a->m_kFloats = m_kFloats;
  a->m_kInts = m_kInts;
  a->m_kBools = m_kBools;
  a->m_fSpeed = m_fSpeed;
  a->m_kController = m_kController;
  a->m_kLayers = m_kLayers;
  return a;
}

}  // namespace platform
