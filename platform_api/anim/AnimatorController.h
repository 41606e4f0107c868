// An animation controller asset: the parameters an animator offers and the state machines of its
// layers. Entries with the extension ".controller" decode to it:
//   {"parameters": [{"name": "fSpeed", "type": "float", "default": 0},
//                   {"name": "ShootBall", "type": "trigger"}],          // float|int|bool|trigger
//    "layer": "Base Layer",                                              // optional
//    "defaultState": "Idle",                                             // optional: first state
//    "states": [{"name": "Idle", "clip": {"name": "idle", "length": 1.2}, "loop": true},
//               {"name": "Run", "speed": 1.5,
//                "blend": {"parameter": "fSpeed",
//                          "clips": [{"name": "walk", "length": 1.0, "threshold": 0},
//                                    {"name": "run", "length": 0.7, "threshold": 1}]}},
//               {"name": "Shoot", "clip": {"name": "shoot", "length": 0.8,
//                                          "events": [{"time": 0.3, "function": "Kick"}]}}],
//    "transitions": [{"from": "Any", "to": "Shoot", "trigger": "ShootBall", "duration": 0.1},
//                    {"from": "Shoot", "to": "Idle", "exitTime": 1, "duration": 0.2}],
//    "layers": [{"name": "Face", "defaultState": "Blink", "states": [...],
//                "transitions": [...]}]}                                 // optional, after the
//                base
// The top level describes the base layer (layer 0); "layers" adds further ones, each with its own
// states (names unique within the layer) and transitions, all sharing the parameters. A
// transition from "Any" may start from every state of its layer; one with "exitTime" waits until
// its source state's normalised time reaches that value (1: the clip's end), and a trigger, when
// it names one too. Durations are seconds of animator time. A clip event calls the named method
// on the animated object (SendAnimationEvent) when the clip's time passes `time` seconds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform_api/assets/Asset.h"

namespace platform {

struct AnimationClipEvent {
  float time = 0.0f;  // seconds into the clip, 0 to its length
  std::string function;
  bool operator==(const AnimationClipEvent&) const = default;
};

struct AnimationClipInfo {
  std::string name;
  float length = 0.0f;                     // seconds
  std::vector<AnimationClipEvent> events;  // by time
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
    int from = -1;  // state index in the layer; -1: from any state
    int to = 0;
    std::string trigger;  // empty: none
    float duration = 0.0f;
    float exitTime = -1.0f;  // < 0: none
  };
  struct Layer {
    std::string name;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;
  };

  static constexpr const char* kExtension = "controller";

  // The controller in the text, or null with *pError naming the asset and the key at fault.
  static std::shared_ptr<AnimatorController> Parse(const std::string& strText,
                                                   const std::string& strAssetName,
                                                   std::string* pError);

  const std::vector<Parameter>& Parameters() const { return m_kParameters; }
  // Never empty; layer 0 is the base layer.
  const std::vector<Layer>& Layers() const { return m_kLayers; }
  // The state of the layer by short name or full path, -1 when none (or no such layer).
  int FindState(const std::string& strName, int iLayer = 0) const;
  // Every clip of every state of every layer, each name once, in first-use order.
  const std::vector<AnimationClipInfo>& Clips() const { return m_kClips; }

 private:
  std::vector<Parameter> m_kParameters;
  std::vector<Layer> m_kLayers;
  std::vector<AnimationClipInfo> m_kClips;
};

}  // namespace platform
