// Pitch and timing constants. Every value is a single-precision literal: float formulas must
// never pick up a double constant.
#pragma once

#include "match_engine/math/CVector3.h"

namespace Tobra {

struct FieldConfig {
  // Timeline seconds per display second.
  static constexpr float TIME_SCALE = 1.6f;
  // Timeline seconds per calculation step.
  static constexpr float AI_STEP_TIME = 0.2f;
  static constexpr int AI_STEP = 2;
  static constexpr int START_STEP = 5;
  static constexpr float TIME_PRE_PASS = 3.5f;
  static constexpr float FIELD_X = 110.0f;
  static constexpr float FIELD_Y = 75.0f;
  static constexpr int SHOOT_STEP = 4;
  static constexpr float GOAL_LENGTH = 7.32f;
  static constexpr float GOAL_HEIGHT = 2.1f;
  static constexpr float GOAL_DEPTH = 3.0f;

  // Kept for completeness; no operation in use reads them.
  static constexpr float WAIT_TIME = 1.0f;
  static constexpr int WAIT_DURATION = 5;
  static constexpr float MIDDLE_BASE_X = 28.0f;
  static constexpr float DISTURB_AG = 0.5235988f;
  static constexpr float ROUND_START_TIME = 2.0f;
  static constexpr float PREPARE_TIME = 2.0f;
  static constexpr float REFRESH_TIME = 2.0f;
  static constexpr float BACKGROUND_CONST = 50.0f;
  static constexpr float MIDDLEGROUND_CONST = 80.0f;
  static constexpr float BACKGROUND = BACKGROUND_CONST;
  static constexpr float MIDDLEGROUND = MIDDLEGROUND_CONST;
  static constexpr float INTER_DIST_C = 3.0f;
  // The centre of the goal at x = FIELD_X.
  static inline const CVector3 GOAL{FIELD_X, FIELD_Y * 0.5f, 0.0f};
};

}  // namespace Tobra
