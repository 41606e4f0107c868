// Base of a view's player model: bound to one playback player, it receives the player's hooks.
#pragma once

#include <array>
#include <string>

#include "match_engine/facade/EntityModel.h"

namespace Tobra {

class Player;

enum class PassTypeEnum : int { ShortPass = 0, LongPass = 1 };

class PlayerModel : public EntityModel {
 public:
  using Point3 = std::array<float, 3>;
  using Point2 = std::array<float, 2>;

  Player* GetPlayer() const { return player; }
  void SetPlayer(Player* p) { player = p; }

  virtual void Skill(const std::string& skillId) = 0;
  virtual void Shine(int shine, int color) = 0;
  virtual void Pass(PassTypeEnum type, float deltaTime, Point3 ballPoint, Point3 ballSpeed,
                    float actionFinDeltaTime, Point2 actionFinPos, Point2 actionFinFace,
                    Point2 actionFinSpeed) = 0;
  virtual void Shoot(float deltaTime, Point3 ballPoint, Point3 ballSpeed, float actionFinDeltaTime,
                     Point2 actionFinPos, Point2 actionFinFace, Point2 actionFinSpeed) = 0;
  virtual void Save(float deltaTime, Point3 ballPoint, Point3 ballSpeed) = 0;
  virtual void Snap(float deltaTime, Point3 endPoint) = 0;
  virtual void Dribbling(float deltaTime, Point3 ballPoint, Point3 ballSpeed) = 0;
  // The player's entity took a new command: turn through theta radians in `time` seconds.
  virtual void Turn(float theta, float time, bool left) = 0;

 protected:
  Player* player = nullptr;
};

}  // namespace Tobra
