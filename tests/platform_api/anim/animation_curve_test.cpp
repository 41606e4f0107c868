// Animation curves: Hermite segments, steps, wrap modes and the template form.
#include "platform_api/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

TEST(AnimationCurve, HermiteSegmentsFollowValuesAndTangents) {
  // At t = 0.25 smoothstep gives 3 * 0.0625 - 2 * 0.015625 = 0.15625, the value expected below.
  const AnimationCurve flat({Keyframe(0, 0), Keyframe(1, 1)});         // flat ends: smoothstep
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);      // slope 2
  // Both values are 0, so only the start tangent shapes the curve: 4 * (t^3 - 2t^2 + t), which is
  // 0.5625 at 0.25 and 0.5 at 0.5.
  const AnimationCurve steep({Keyframe(0, 0, 0, 4), Keyframe(1, 0)});  // leaves at slope 4
  struct Case {
    const AnimationCurve* curve;
    float t;
    float want;
  };
  const Case cases[] = {
      {&flat, 0.0f, 0.0f}, {&flat, 0.25f, 0.15625f}, {&flat, 0.5f, 0.5f},      {&flat, 1.0f, 1.0f},
      {&line, 0.5f, 1.0f}, {&line, 1.5f, 3.0f},      {&steep, 0.25f, 0.5625f}, {&steep, 0.5f, 0.5f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.want, 1e-6f) << c.t;
  // Keys given out of order are sorted; three keys use the segment holding the time.
  const AnimationCurve three({Keyframe(2, 0), Keyframe(0, 0), Keyframe(1, 1)});
  EXPECT_EQ(three.Keys()[1].time, 1.0f);
  EXPECT_NEAR(three.Evaluate(1.5f), 0.5f, 1e-6f);
  // A curve without keys evaluates to 0, and one with a single key gives that key's value at any
  // time.
  EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
  EXPECT_EQ(AnimationCurve({Keyframe(5, 7)}).Evaluate(-3.0f), 7.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheSegmentStart) {
  // The held value lasts right up to the next key; at exactly t = 1 the curve jumps to 5.
  const AnimationCurve step({Keyframe(0, 1, 0, INFINITY), Keyframe(1, 5, INFINITY, 0)});
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, WrapModesOutsideTheKeyRange) {
  AnimationCurve c = AnimationCurve::Linear(1, 0, 3, 2);  // value = t - 1 on [1, 3]
  struct Case {
    WrapMode mode;
    float t;
    float want;
  };
  // The range is 2 long. Loop at 3.5 is 2.5 past the start, wraps to 0.5 and so reads 0.5;
  // PingPong runs back from the end instead, 4 - 2.5 = 1.5. Times before the first key wrap the
  // same way.
  const Case cases[] = {
      {WrapMode::Clamp, 0.0f, 0.0f},    {WrapMode::Clamp, 7.0f, 2.0f},
      {WrapMode::Loop, 3.5f, 0.5f},     {WrapMode::Loop, 0.5f, 1.5f},
      {WrapMode::Loop, 6.25f, 1.25f},   {WrapMode::PingPong, 3.5f, 1.5f},
      {WrapMode::PingPong, 5.5f, 0.5f}, {WrapMode::PingPong, 0.5f, 0.5f},
  };
  for (const Case& k : cases) {
    // Both modes are set because the cases lie on either side of the keys.
    c.preWrapMode = c.postWrapMode = k.mode;
    EXPECT_NEAR(c.Evaluate(k.t), k.want, 1e-5f) << static_cast<int>(k.mode) << " at " << k.t;
  }
}

TEST(AnimationCurve, TemplateFormRoundTripsAndRejectsMalformedNodes) {
  // An array key is time, value, in tangent, out tangent, and the tangents may be left out.
  // Infinity is written as a string because JSON has no such number.
  const auto parsed = AnimationCurve::FromJson(nlohmann::json::parse(R"({
      "keys": [[0, 0, 0, 2], {"time": 1, "value": 2, "inTangent": 2, "outTangent": "Infinity"},
               [2, 3]],
      "preWrapMode": "Loop", "postWrapMode": "PingPong"})"));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->Length(), 3);
  EXPECT_EQ(parsed->preWrapMode, WrapMode::Loop);
  EXPECT_EQ(parsed->postWrapMode, WrapMode::PingPong);
  EXPECT_NEAR(parsed->Evaluate(0.5f), 1.0f, 1e-6f);
  EXPECT_EQ(parsed->Evaluate(1.5f), 2.0f);  // a step after the second key
  const auto again = AnimationCurve::FromJson(parsed->ToJson());
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(*again, *parsed);

  // Each node breaks a different rule, such as a key without a value or an unknown wrap mode.
  // Parsing must return nothing and also fill in the error text.
  for (const char* bad :
       {R"([])", R"({"keys": 3})", R"({"keys": [[0]]})", R"({"keys": [["a", 1]]})",
        R"({"keys": [{"time": 0}]})", R"({"postWrapMode": "Mirror"})", R"({"preWrapMode": 2})"}) {
    std::string error;
    EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(bad), &error).has_value()) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
