// Player and ball constants (metres, timeline seconds, radians).
#pragma once

#include <numbers>

namespace Tobra {

struct EntityConfig {
  static constexpr float BALL_RADIUS = 0.45f;
  static constexpr float PLAYER_RADIUS = 0.9f;
  // Seconds for a half turn.
  static constexpr float TURN_OVER = 0.5f;
  // Turning speed in radians per second: a turn through theta lasts theta / AV.
  static constexpr float AV = std::numbers::pi_v<float> / TURN_OVER;
  static constexpr float BASE_SPEED = 2.5f;
  static constexpr float PLAYER_ACCEL = 7.0f;
  static constexpr float PLAYER_BACK_ACCEL = 5.0f;
  // Distance of the ball in front of its carrier.
  static constexpr float CONTROL_DIST = PLAYER_RADIUS - BALL_RADIUS;
  static constexpr float PASS_TIME = 0.5f;
  static constexpr float SHOOT_TIME = 0.5f;
  static constexpr float SAVE_TIME = 0.5f;

  // Kept for completeness; no operation reads them.
  static constexpr float PASS_BALL_BASE_SPEED = 15.0f;
  static constexpr float CLOSE_DOWN_DIST = PLAYER_RADIUS + 2.0f;
  static constexpr float REACTION_TIME = 0.3f;
  static constexpr float MAX_PLAYER_SPEED = 10.0f;
  static constexpr float MAX_PLAYER_SPEED_2 = MAX_PLAYER_SPEED * MAX_PLAYER_SPEED;
  static constexpr float PASS_BASE_TIME = 2.5f;
  static constexpr float HALT_PROB = 0.1f;
};

}  // namespace Tobra
