// A key-framed function of one float: cubic Hermite segments between keys (each key has a value
// and an incoming and outgoing slope), and wrap modes for times before the first and after the
// last key. Authored in templates as
//   {"keys": [[time, value, inTangent, outTangent], ...],
//    "preWrapMode": "Clamp" | "Loop" | "PingPong", "postWrapMode": ...}
// (a key may also be {"time", "value", "inTangent", "outTangent"}; tangents default to 0).
// Tweens use a curve over 0..1 as an ease; carousels use curves for their item placement.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key

  constexpr Keyframe() = default;
  constexpr Keyframe(float fTime, float fValue, float fIn = 0.0f, float fOut = 0.0f)
      : time(fTime), value(fValue), inTangent(fIn), outTangent(fOut) {}
  friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

enum class WrapMode {
  Clamp,     // hold the first / last key's value
  Loop,      // repeat the key range
  PingPong,  // repeat it forward, then backward
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are kept sorted by time (equal times keep their given order).
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float fT0, float fV0, float fT1, float fV1);
  // From (t0, v0) to (t1, v1) with flat ends.
  static AnimationCurve EaseInOut(float fT0, float fV0, float fT1, float fV1);

  // The value at a time: 0 without keys, the key's value with one key. A segment whose end has
  // an infinite tangent holds its start value (a step).
  float Evaluate(float fTime) const;

  const std::vector<Keyframe>& Keys() const { return m_kKeys; }
  int Length() const { return static_cast<int>(m_kKeys.size()); }
  // Inserts a key in time order and returns its index.
  int AddKey(Keyframe key);

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

  // The template form above. A malformed node gives no curve and sets the error text.
  static std::optional<AnimationCurve> FromJson(const nlohmann::json& node,
                                                std::string* pError = nullptr);
  nlohmann::json ToJson() const;

  friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

 private:
  float WrapTime(float fTime) const;
  std::vector<Keyframe> m_kKeys;
};

}  // namespace platform
