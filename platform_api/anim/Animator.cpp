#include "platform_api/anim/Animator.h"

#include <cstdio>
#include <cstdlib>

#include "platform_api/scene/World.h"

namespace platform {
namespace {

// Shortest text that reads back as the same float.
std::string FloatText(float f) {
  char buf[32];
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
  h ^= 0xff;
  h *= 1099511628211ull;
}

}  // namespace

void Animator::OnCreate() { SetExecutionOrder(kExecutionOrder); }

std::int64_t Animator::Step() const { return GetWorld().GetTime().FixedStepCount(); }

void Animator::Record(const char* op, std::string_view strName, std::string strValue) {
  const std::int64_t step = Step();
  Mix(m_uDigest, op);
  Mix(m_uDigest, strName);
  Mix(m_uDigest, strValue);
  Mix(m_uDigest, std::to_string(step));
  ++m_uCalls;
  if (m_uLogCapacity == 0) return;
  if (m_kLog.size() >= m_uLogCapacity) m_kLog.pop_front();
  m_kLog.push_back({op, std::string(strName), std::move(strValue), step});
}

void Animator::ClearCallLog() {
  m_kLog.clear();
  m_kMatches.clear();
  m_uDigest = kDigestSeed;
  m_uCalls = 0;
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  m_kController = std::move(controller);
  m_iCurrent = -1;
  m_iNext = -1;
  m_fCurrentTime = 0.0f;
  if (!m_kController) return;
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
  m_iCurrent = m_kController->DefaultState();
}

void Animator::SetTrigger(const std::string& strName) {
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

void Animator::Play(const std::string& strState, float fNormalizedTime) {
  Record("Play", strState, FloatText(fNormalizedTime));
  if (!m_kController) return;
  const int s = m_kController->FindState(strState);
  if (s >= 0) StartState(s, fNormalizedTime);
}

void Animator::StartState(int iState, float fTime) {
  m_iCurrent = iState;
  m_fCurrentTime = fTime;
  m_iNext = -1;
  m_fNextTime = 0.0f;
  m_fTransitionElapsed = 0.0f;
  m_fTransitionDuration = 0.0f;
}

float Animator::LengthOf(int iState) const {
  const AnimatorController::State& s = m_kController->States()[static_cast<std::size_t>(iState)];
  const auto& m = s.motion;
  if (m.size() == 1 || s.blendParameter.empty()) return m.front().clip.length;
  const float v = GetFloat(s.blendParameter);
  if (v <= m.front().threshold) return m.front().clip.length;
  if (v >= m.back().threshold) return m.back().clip.length;
  for (std::size_t i = 1; i < m.size(); ++i) {
    if (v > m[i].threshold) continue;
    const float span = m[i].threshold - m[i - 1].threshold;
    const float r = span > 0.0f ? (v - m[i - 1].threshold) / span : 1.0f;
    return (1.0f - r) * m[i - 1].clip.length + r * m[i].clip.length;
  }
  return m.back().clip.length;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int iLayer) const {
  if (iLayer != 0 || !m_kController || m_iCurrent < 0) return {};
  const auto& s = m_kController->States()[static_cast<std::size_t>(m_iCurrent)];
  return {&s, m_fCurrentTime, LengthOf(m_iCurrent), s.speed};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int iLayer) const {
  if (iLayer != 0 || !m_kController || m_iNext < 0) return {};
  const auto& s = m_kController->States()[static_cast<std::size_t>(m_iNext)];
  return {&s, m_fNextTime, LengthOf(m_iNext), s.speed};
}

const std::vector<AnimationClipInfo>& Animator::Clips() const {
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
  static const char* const kParts[] = {"Root", "LeftHand", "RightHand"};
  Record("MatchTarget", kParts[static_cast<int>(part)],
         FloatText(position.x) + " " + FloatText(position.y) + " " + FloatText(position.z) + " " +
             FloatText(weights.position.x) + " " + FloatText(weights.position.y) + " " +
             FloatText(weights.position.z) + " " + FloatText(weights.rotation) + " " +
             FloatText(fStartTime) + " " + FloatText(fEndTime));
}

void Animator::Advance(float dt) {
  if (!m_kController || m_iCurrent < 0) return;
  const float d = dt * m_fSpeed;
  const auto& states = m_kController->States();
  auto advance = [&](int state, float& time) {
    const float len = LengthOf(state);
    // A motion without length counts as one second, so its exit transitions still come.
    time += d * states[static_cast<std::size_t>(state)].speed / (len > 0.0f ? len : 1.0f);
  };
  if (m_iNext >= 0) {
    advance(m_iCurrent, m_fCurrentTime);
    advance(m_iNext, m_fNextTime);
    m_fTransitionElapsed += d;
    if (m_fTransitionElapsed >= m_fTransitionDuration) StartState(m_iNext, m_fNextTime);
    return;
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : m_kController->Transitions()) {
      if (pass == 0 ? t.from != -1 : t.from != m_iCurrent) continue;
      if (t.exitTime >= 0.0f && m_fCurrentTime < t.exitTime) continue;
      if (!t.trigger.empty() && !ConsumeTrigger(t.trigger)) continue;
      Record("Transition", states[static_cast<std::size_t>(t.to)].fullPath, FloatText(t.duration));
      // The state taken starts at time 0 at the end of this step.
      if (t.duration <= 0.0f) {
        StartState(t.to, 0.0f);
        return;
      }
      advance(m_iCurrent, m_fCurrentTime);
      m_iNext = t.to;
      m_fNextTime = 0.0f;
      m_fTransitionElapsed = 0.0f;
      m_fTransitionDuration = t.duration;
      return;
    }
  }
  advance(m_iCurrent, m_fCurrentTime);
}

Component* Animator::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  Animator* a = CloneAs<Animator>(kTarget);
  a->m_kTriggers = m_kTriggers;
  a->m_kFloats = m_kFloats;
  a->m_kInts = m_kInts;
  a->m_kBools = m_kBools;
  a->m_fSpeed = m_fSpeed;
  a->m_kController = m_kController;
  a->m_iCurrent = m_iCurrent;
  a->m_fCurrentTime = m_fCurrentTime;
  a->m_iNext = m_iNext;
  a->m_fNextTime = m_fNextTime;
  a->m_fTransitionElapsed = m_fTransitionElapsed;
  a->m_fTransitionDuration = m_fTransitionDuration;
  return a;
}

}  // namespace platform
