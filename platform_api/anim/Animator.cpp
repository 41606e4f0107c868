#include "platform_api/anim/Animator.h"

namespace platform {
namespace {

std::string FloatText(float f) {
  std::string s = std::to_string(f);
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

void Animator::Record(const char* op, const std::string& strName, std::string strValue) {
  m_kLog.push_back({op, strName, std::move(strValue)});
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
  m_kFloats[strName] = fValue;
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
}

Component* Animator::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  Animator* a = CloneAs<Animator>(kTarget);
  a->m_kTriggers = m_kTriggers;
  a->m_kFloats = m_kFloats;
  a->m_kInts = m_kInts;
  a->m_kBools = m_kBools;
  a->m_fSpeed = m_fSpeed;
  return a;
}

}  // namespace platform
