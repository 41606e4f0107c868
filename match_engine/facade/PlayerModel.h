// Base of a view's player model: bound to one playback player, it receives the player's hooks
// and reads his state. While the teams have changed ends (the match's FieldChanged) the read-outs
// mirror the pitch: positions to (110 - x, 75 - y, z), directions to (-x, -y, z).
#pragma once

#include <array>
#include <string>

#include "match_engine/facade/EntityModel.h"
#include "match_engine/pitch/Role.h"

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

  // Read-outs of the bound player; each throws std::logic_error while no player is bound.
  Point3 Position() const;
  Point3 Velocity() const;
  Point3 FaceTo() const;
  bool IsA(Role role) const;
  // GK while the player holds no slot.
  Role GetRole() const;
  int GetNum() const;
  // 1 home, 2 away.
  int GetTeamID() const;
  const std::string& GetPlayerID() const;
  bool HightLighted() const;
  bool Marked() const;

 protected:
  Player* player = nullptr;

 private:
  const Player& Bound() const;
};

}  // namespace Tobra
