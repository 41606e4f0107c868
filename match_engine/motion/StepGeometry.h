// Geometry on the calculation's step grid: the time of a step, directions and angles between
// points, and a ball command. Shared by the calculators and the choreography.
#pragma once

#include <memory>

#include "match_engine/config/FieldConfig.h"
#include "match_engine/math/CVector3.h"
#include "match_engine/math/MathUtil.h"
#include "match_engine/timeline/Command.h"

namespace Tobra {

// Timeline time of a calculation step.
inline float StepTime(int step) { return static_cast<float>(step) * FieldConfig::AI_STEP_TIME; }

// A ball command: from `position` at `time` with `speed`.
inline std::shared_ptr<Command> BallCommand(float time, const CVector3& position,
                                            const CVector3& speed = CVector3()) {
  return MakeShared<Command>(ActionType::Walk, time, position, speed, CVector3(), CVector3());
}

// Unit vector from `from` to `to` (zero when they coincide).
inline CVector3 Direction(const CVector3& from, const CVector3& to) {
  CVector3 d = to - from;
  d.Normalize();
  return d;
}

// Angle between two unit vectors: acos of their dot product, clamped.
inline float Angle(const CVector3& a, const CVector3& b) { return MathUtil::Acos(a * b); }

// Direction from `from` to `point` in the ground plane.
inline CVector3 FlatDirection(const CVector3& from, const CVector3& point) {
  CVector3 d = point - from;
  d.Complanation();
  d.Normalize();
  return d;
}

}  // namespace Tobra
