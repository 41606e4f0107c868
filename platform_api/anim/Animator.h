// An animator: named parameters (triggers, floats, ints, bools) and a playback speed. Nothing is
// skinned or posed here; every request is recorded in a call log that tests and debug views read.
// Template type "Animator" {"speed"}.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform_api/scene/Component.h"

namespace platform {

class Animator : public Component {
 public:
  // One recorded request: the operation ("SetTrigger", "ResetTrigger", "SetFloat", "SetInteger",
  // "SetBool", "SetSpeed", "Play"), the parameter or state name and the value as text.
  struct Call {
    std::string op;
    std::string name;
    std::string value;
    bool operator==(const Call&) const = default;
  };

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

  // Starts a state by name at a normalised time.
  void Play(const std::string& strState, float fNormalizedTime = 0.0f);

  const std::vector<Call>& CallLog() const { return m_kLog; }
  void ClearCallLog() { m_kLog.clear(); }

  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 private:
  void Record(const char* op, const std::string& strName, std::string strValue);

  std::map<std::string, bool> m_kTriggers;
  std::map<std::string, float> m_kFloats;
  std::map<std::string, int> m_kInts;
  std::map<std::string, bool> m_kBools;
  float m_fSpeed = 1.0f;
  std::vector<Call> m_kLog;
};

}  // namespace platform
