// Tuning values of the 3D match stage, and the stage's coordinates: the pitch point (x, y) at
// height h is the stage point (x, h, 75 - y).
#pragma once

#include <array>
#include <string>

#include "app/core/ViewStatics.h"
#include "match_engine/config/FieldConfig.h"
#include "platform_api/math/Vector.h"

namespace matchview {

// Kit texture paths of a footballer or keeper: shirt, shorts, socks, gloves ("" for none).
struct Clothes {
  std::string uniform_up;
  std::string uniform_down;
  std::string socks;
  std::string glove;
  bool operator==(const Clothes&) const = default;
};

struct GameConfig {
  // Frame counts, in fixed steps.
  static constexpr int NFrameCount = 60;
  static constexpr int DelayFrame = 10;
  static constexpr int GoalDelayFrame = 43;
  static constexpr int ShootDelayFrame = 35;
  static constexpr int PassDelayFrame = 20;
  static constexpr int StealDelayFrame = 30;
  static constexpr int SaveDelayFrame = 50;
  static constexpr int TurnDelayFrame = 10;
  static constexpr int Turn180DelayFrame = 36;

  static constexpr float FootBallFieldWidth = 75.0f;
  static constexpr float BallScale = 2.3f;
  static constexpr float PlayerScale = 1.6f;
  static constexpr platform::Vector3 BallInitPosition{55.0f, 0.45f, 37.5f};
  static constexpr std::array<platform::Vector3, 2> GoalKeeper1Positions{
      platform::Vector3{8.7f, 1.5f, 37.5f}, platform::Vector3{100.0f, 4.0f, 37.5f}};
  static constexpr platform::Vector3 penaltyPointPos{11.5f, 0.0f,
                                                     Tobra::FieldConfig::FIELD_Y * 0.5f};
  static constexpr float BallRotateAngle = 10.0f;
  static constexpr float CameraPosXMax = 80.0f;
  static constexpr float CameraPosXMin = 30.0f;
  static constexpr float DefanceMaxSpeed = 0.2f;
  static constexpr std::array<float, 4> ShadowPlane{0.0f, 0.4f, 0.0f, 0.0f};
  static constexpr std::array<float, 4> ShadowFadeParams{2.2f, 0.9f, 0.8f, 0.2f};

  // Default keeper kits: home, then away.
  static inline const std::array<Clothes, 2> DefaultKeeperClothes{
      Clothes{"3dEnginePrefabs/player/texture/uniform_up/un_up_001_12",
              "3dEnginePrefabs/player/texture/uniform_dn/un_dn_001_17",
              "3dEnginePrefabs/player/texture/socks/sock_000_13", ""},
      Clothes{"3dEnginePrefabs/player/texture/uniform_up/un_up_001_11",
              "3dEnginePrefabs/player/texture/uniform_dn/un_dn_001_16",
              "3dEnginePrefabs/player/texture/socks/sock_000_12", ""}};

  // Idle time before the start-up object releases memory; the framework reads the same variable.
  static inline float& LuaGCTime = app::ViewStatics::LuaGCTime;

  // The stage point of a pitch point at a height.
  static constexpr platform::Vector3 StagePoint(float x, float y, float h) {
    return {x, h, FootBallFieldWidth - y};
  }
};

}  // namespace matchview
