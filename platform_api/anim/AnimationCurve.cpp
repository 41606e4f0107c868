/*
 * Evaluates, builds and serialises key-framed curves. Evaluate first folds the time into the key
 * range with WrapTime, then finds the surrounding pair of keys by binary search and blends them
 * with a cubic Hermite polynomial. That search needs m_kKeys sorted by time, an order the
 * constructor sets up and AddKey keeps. FromJson checks each node before it builds a curve, and
 * ToJson writes a form that FromJson reads back.
 */
#include "platform_api/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// A missing entry counts as success and leaves out alone, so the caller's default stays. Names are
// matched case-sensitively, and a value that is not a string, null included, is an error.
bool ParseWrap(const nlohmann::json& node, const char* key, WrapMode& out, std::string& error) {
  auto it = node.find(key);
  if (it == node.end()) return true;
  if (it->is_string()) {
    const std::string s = it->get<std::string>();
    if (s == "Clamp") {
      out = WrapMode::Clamp;
    } else if (s == "Loop") {
      out = WrapMode::Loop;
    } else if (s == "PingPong") {
      out = WrapMode::PingPong;
    } else {
      error = std::string(key) + ": unknown wrap mode \"" + s + "\"";
      return false;
    }
    return true;
  }
  error = std::string(key) + ": a wrap mode name is expected";
  return false;
}

const char* WrapName(WrapMode e) {
  switch (e) {
    case WrapMode::Loop:
      return "Loop";
    case WrapMode::PingPong:
      return "PingPong";
    case WrapMode::Clamp:
      break;
  }
  return "Clamp";
}

// The type test comes first because get<double> throws on a node that is not a number.
bool FiniteNumber(const nlohmann::json& v) {
  return v.is_number() && std::isfinite(v.get<double>());
}

// One key node: [t, v, in, out] (tangents optional) or {"time", "value", "inTangent",
// "outTangent"}.
bool ParseKey(const nlohmann::json& k, Keyframe& out) {
  if (k.is_array()) {
    // The array form takes finite numbers only, so an infinite tangent needs the object form.
    if (k.size() < 2 || k.size() > 4) return false;
    for (const auto& v : k) {
      if (!FiniteNumber(v)) return false;
    }
    out.time = k[0].get<float>();
    out.value = k[1].get<float>();
    out.inTangent = k.size() > 2 ? k[2].get<float>() : 0.0f;
    out.outTangent = k.size() > 3 ? k[3].get<float>() : 0.0f;
    return true;
  }
  if (!k.is_object()) return false;
  auto time = k.find("time");
  auto value = k.find("value");
  if (time == k.end() || value == k.end() || !FiniteNumber(*time) || !FiniteNumber(*value)) {
    return false;
  }
  out.time = time->get<float>();
  out.value = value->get<float>();
  // Both tangents follow the same rules: an absent one keeps the value out came with. On failure
  // out may be partly written, so callers must drop it.
  for (auto [name, field] :
       {std::pair{"inTangent", &out.inTangent}, std::pair{"outTangent", &out.outTangent}}) {
    auto it = k.find(name);
    if (it == k.end()) continue;
    // An infinite tangent (a step) is written as a string in JSON.
    if (it->is_string() && (*it == "Infinity" || *it == "-Infinity")) {
      *field = *it == "Infinity" ? INFINITY : -INFINITY;
    } else if (FiniteNumber(*it)) {
      *field = it->get<float>();
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

// The sort is stable because two keys at one time form a jump, and their order decides which value
// comes before it. Times must not be NaN, which has no place in this ordering.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_kKeys(std::move(keys)) {
  std::stable_sort(m_kKeys.begin(), m_kKeys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float fT0, float fV0, float fT1, float fV1) {
  // Equal times would divide by zero below, so the curve becomes a single key that yields fV0
  // everywhere.
  if (fT0 == fT1) return AnimationCurve({Keyframe(fT0, fV0)});
  const float slope = (fV1 - fV0) / (fT1 - fT0);
  return AnimationCurve({Keyframe(fT0, fV0, 0.0f, slope), Keyframe(fT1, fV1, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float fT0, float fV0, float fT1, float fV1) {
  if (fT0 == fT1) return AnimationCurve({Keyframe(fT0, fV0)});
  return AnimationCurve({Keyframe(fT0, fV0), Keyframe(fT1, fV1)});
}

// The new key goes after those with the same time: adding time 1 to keys at 0, 1, 1 returns index
// 3.
int AnimationCurve::AddKey(Keyframe key) {
  auto it = std::upper_bound(m_kKeys.begin(), m_kKeys.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  it = m_kKeys.insert(it, key);
  return static_cast<int>(it - m_kKeys.begin());
}

float AnimationCurve::WrapTime(float fTime) const {
  const float first = m_kKeys.front().time;
  const float last = m_kKeys.back().time;
  const float length = last - first;
  const bool before = fTime < first;
  const bool after = fTime > last;
  if (!before && !after) return fTime;
  const WrapMode mode = before ? preWrapMode : postWrapMode;
  // A range without length has nothing to repeat, and fmod by zero would give NaN.
  if (mode == WrapMode::Clamp || !(length > 0.0f)) return before ? first : last;
  const double rel = static_cast<double>(fTime) - first;
  if (mode == WrapMode::Loop) {
    // fmod keeps the sign of rel, hence the correction below. With keys from 1 to 3, time 0 gives
    // rel -1, then m = 1, and so time 2.
    double m = std::fmod(rel, static_cast<double>(length));
    if (m < 0.0) m += length;
    return static_cast<float>(first + m);
  }
  // One period runs forward and back, twice the length. With keys from 0 to 2, time 3 gives m = 3,
  // which mirrors to 1.
  double m = std::fmod(rel, 2.0 * length);
  if (m < 0.0) m += 2.0 * length;
  if (m > length) m = 2.0 * length - m;
  return static_cast<float>(first + m);
}

float AnimationCurve::Evaluate(float fTime) const {
  if (m_kKeys.empty()) return 0.0f;
  // Infinite and NaN times take the first key's value, whatever the wrap modes.
  if (m_kKeys.size() == 1 || !std::isfinite(fTime)) return m_kKeys.front().value;
  const float t = WrapTime(fTime);
  // The segment [k0, k1] holding t: the last key at or before t starts it.
  auto hi = std::upper_bound(m_kKeys.begin(), m_kKeys.end(), t,
                             [](float x, const Keyframe& k) { return x < k.time; });
  // No key lies after t when t is on the last key.
  if (hi == m_kKeys.end()) return m_kKeys.back().value;
  if (hi == m_kKeys.begin()) return m_kKeys.front().value;
  const Keyframe& k0 = *(hi - 1);
  const Keyframe& k1 = *hi;
  const float dt = k1.time - k0.time;
  if (!(dt > 0.0f)) return k1.value;
  // An infinite slope must not reach the polynomial, where infinity times a zero weight is NaN.
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  // Slopes are per unit of time while s runs from 0 to 1, so dt scales the tangents below.
  // Halfway, at s = 0.5, the weights are h00 = h01 = 0.5, h10 = 0.125 and h11 = -0.125.
  const float s = (t - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& node,
                                                       std::string* pError) {
  std::string error;
  auto fail = [&](std::string text) -> std::optional<AnimationCurve> {
    if (pError != nullptr) *pError = std::move(text);
    return std::nullopt;
  };
  if (!node.is_object()) return fail("an animation curve is a JSON object");
  std::vector<Keyframe> keys;
  // Without "keys" the curve is empty and evaluates to 0.
  if (auto it = node.find("keys"); it != node.end()) {
    if (!it->is_array()) return fail("keys: an array is expected");
    for (std::size_t i = 0; i < it->size(); ++i) {
      Keyframe k;
      if (!ParseKey((*it)[i], k)) return fail("keys[" + std::to_string(i) + "] is malformed");
      keys.push_back(k);
    }
  }
  AnimationCurve curve(std::move(keys));
  if (!ParseWrap(node, "preWrapMode", curve.preWrapMode, error) ||
      !ParseWrap(node, "postWrapMode", curve.postWrapMode, error)) {
    return fail(error);
  }
  return curve;
}

nlohmann::json AnimationCurve::ToJson() const {
  nlohmann::json keys = nlohmann::json::array();
  // JSON has no infinity, so such a slope becomes the string that ParseKey accepts.
  auto tangent = [](float f) -> nlohmann::json {
    if (std::isfinite(f)) return f;
    return f > 0 ? "Infinity" : "-Infinity";
  };
  for (const Keyframe& k : m_kKeys) {
    keys.push_back({{"time", k.time},
                    {"value", k.value},
                    {"inTangent", tangent(k.inTangent)},
                    {"outTangent", tangent(k.outTangent)}});
  }
  return {{"keys", keys},
          {"preWrapMode", WrapName(preWrapMode)},
          {"postWrapMode", WrapName(postWrapMode)}};
}

}  // namespace platform
