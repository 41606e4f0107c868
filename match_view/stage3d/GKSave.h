// The keeper's save: from the ball frame where the shot crosses the save band in front of the
// goal line it plans a side or front catch (trigger, state, blend height, when in the clip the
// hand meets the ball) and how many steps to wait so that the hand gets there with the ball;
// during the save it asks the animator to match a hand onto the ball and the body onto the goal
// line, and puts a caught ball in a palm.
#pragma once

#include <string>

#include "platform_api/core/Object.h"
#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"

namespace platform {
class Animator;
class SceneObject;
}  // namespace platform

namespace matchview {

// The stage's own generator for the keepers' choices: the engine's algorithm seeded with the
// match's round-0 seed, made afresh on the first draw after a reclaim or with a new facade, so
// that the 3D view never draws from the match's generator.
class KeeperRandom {
 public:
  static double NextDouble();
  static void Reset();
};

class GKSave : public platform::Component {
 public:
  enum class _WhichHand : int { LeftHand = 0, RightHand = 1 };

  static constexpr const char* kLeftPalm =
      "Root/Hips/Spine/Spine1/LeftShoulder/LeftArm/LeftForeArm/LeftHand/LeftPalm";
  static constexpr const char* kRightPalm =
      "Root/Hips/Spine/Spine1/RightShoulder/RightArm/RightForeArm/RightHand/RightPalm";
  static constexpr float _maxDisBeforeGoalLine = 1.0f;
  static constexpr float _minDisBeforeGoalLine = 0.5f;

  float factorAniPlaySpeed;
  float distance_close_far = 0.2f;
  float height_high = 3.4f;
  float height_mid = 2.8f;
  float height_low = 0.3f;
  float mP_catchBall_side_mid = 0.138f;
  float mP_land_side_mid = 0.441f;
  float mP_catchBall_side_low = 0.22f;
  float mP_land_side_low = 0.42f;
  float mP_catchBall_front_low = 0.245f;
  float mP_catchBall_front_mid = 0.259f;
  float mP_catchBall_front_high = 0.348f;
  int frames_fc_low = 0;
  int frames_fc_mid = 0;
  int frames_fc_high = 0;
  int frames_sc_low = 0;
  int frames_sc_mid = 0;
  platform::Ref<platform::SceneObject> transLeftPalm;
  platform::Ref<platform::SceneObject> transRightPalm;
  platform::Vector3 offsetPosLeftPalm{0.029f, -0.071f, 0.0f};
  platform::Vector3 offsetPosRightPalm{-0.02f, -0.065f, 0.0f};
  platform::Ref<platform::Animator> _animator;
  float _disBeforeGoalLineWhenGKFall = 0.25f;
  std::string _strNextTrigger;
  std::string _strNextState;
  float _nextStateSpeed = 0.0f;
  float _normalizedPeriod_start_catch = 0.0f;
  float _normalizedPeriod_start_land = 0.0f;
  platform::Vector3 _ballPos;
  float _xPos_goalline = 0.0f;
  bool _bHoldingBall = false;
  bool _bCatchBallOrNot = false;

  GKSave();

  // Plans the save of a ball reaching p in frames2CatchBall steps; answers the steps to wait.
  int When2Play(int frames2CatchBall, platform::Vector3 ballPos, bool doesSaveSuccess,
                bool catchBallOrNot, bool mayGuessWrongDir);
  void PlaySaveBallMove();
  void SubUpdate();
  void Start2HoldBall(_WhichHand whichHand);
  void Reset();

  static bool IsPosZGood2Save(float posZ);
  static bool IsPosXGood2Save(float posX, float& offsetX);
  static bool IsPosXGood2Save(float posX) {
    float off = 0.0f;
    return IsPosXGood2Save(posX, off);
  }
  static bool IsPosGood2Save(platform::Vector3 pos, float& offsetX) {
    const bool x = IsPosXGood2Save(pos.x, offsetX);
    return x && IsPosZGood2Save(pos.z);
  }
  static bool IsPosGood2Save(platform::Vector3 pos) {
    float off = 0.0f;
    return IsPosGood2Save(pos, off);
  }
  static float ClampPosXGood2Save(float posX);
  float getStandardAniSpeed() const;

 protected:
  void OnStart() override;
};

}  // namespace matchview
