// An animation controller asset: the parameters an animator offers and the state machine of its
// base layer. Entries with the extension ".controller" decode to it:
//   {"parameters": [{"name": "fSpeed", "type": "float", "default": 0},
//                   {"name": "ShootBall", "type": "trigger"}],          // float|int|bool|trigger
//    "layer": "Base Layer",                                              // optional
//    "defaultState": "Idle",                                             // optional: first state
//    "states": [{"name": "Idle", "clip": {"name": "idle", "length": 1.2}, "loop": true},
//               {"name": "Run", "speed": 1.5,
//                "blend": {"parameter": "fSpeed",
//                          "clips": [{"name": "walk", "length": 1.0, "threshold": 0},
//                                    {"name": "run", "length": 0.7, "threshold": 1}]}}],
//    "transitions": [{"from": "Any", "to": "Shoot", "trigger": "ShootBall", "duration": 0.1},
//                    {"from": "Shoot", "to": "Idle", "exitTime": 1, "duration": 0.2}]}
// A transition from "Any" may start from every state; one with "exitTime" waits until its source
// state's normalised time reaches that value (1: the clip's end), and a trigger, when it names
// one too. Durations are seconds of animator time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform_api/assets/Asset.h"

namespace platform {

struct AnimationClipInfo {
  std::string name;
  float length = 0.0f;  // seconds
  bool operator==(const AnimationClipInfo&) const = default;
};

class AnimatorController final : public Asset {
 public:
  enum class ParamType { Float, Int, Bool, Trigger };
  struct Parameter {
    std::string name;
    ParamType type = ParamType::Float;
    float defaultValue = 0.0f;
  };
  struct BlendChild {
    AnimationClipInfo clip;
    float threshold = 0.0f;
  };
  struct State {
    std::string name;
    std::string fullPath;            // "<layer>.<name>"
    std::vector<BlendChild> motion;  // one clip, or a 1D blend ordered by threshold
    std::string blendParameter;      // empty for a single clip
    float speed = 1.0f;
    bool loop = false;
  };
  struct Transition {
    int from = -1;  // state index; -1: from any state
    int to = 0;
    std::string trigger;  // empty: none
    float duration = 0.0f;
    float exitTime = -1.0f;  // < 0: none
  };

  static constexpr const char* kExtension = "controller";

  // The controller in the text, or null with *pError naming the asset and the key at fault.
  static std::shared_ptr<AnimatorController> Parse(const std::string& strText,
                                                   const std::string& strAssetName,
                                                   std::string* pError);

  const std::string& LayerName() const { return m_strLayer; }
  const std::vector<Parameter>& Parameters() const { return m_kParameters; }
  const std::vector<State>& States() const { return m_kStates; }
  const std::vector<Transition>& Transitions() const { return m_kTransitions; }
  int DefaultState() const { return m_iDefaultState; }
  // The state by short name or full path, -1 when none.
  int FindState(const std::string& strName) const;
  // Every clip of every state, each name once, in first-use order.
  const std::vector<AnimationClipInfo>& Clips() const { return m_kClips; }

 private:
  std::string m_strLayer = "Base Layer";
  std::vector<Parameter> m_kParameters;
  std::vector<State> m_kStates;
  std::vector<Transition> m_kTransitions;
  std::vector<AnimationClipInfo> m_kClips;
  int m_iDefaultState = 0;
};

}  // namespace platform
