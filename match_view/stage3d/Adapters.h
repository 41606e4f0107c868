// The 3D adapters: in 3D mode the view factory hands the engine these models instead of the 2D
// tokens. Each wraps its token and feeds one stage entity a frame per engine update; the entity's
// consumer moves the token's object along as its 2D marker one second later.
#pragma once

#include <memory>

#include "match_engine/facade/BallModel.h"
#include "match_engine/facade/PlayerModel.h"
#include "match_view/stage3d/GameConfig.h"
#include "platform_api/core/Object.h"

namespace matchview {

class Footballer3dBase;
class MovingEntity;
class TobraBall;
class TobraPlayer;

class PM : public Tobra::PlayerModel {
 public:
  explicit PM(std::shared_ptr<TobraPlayer> token);

  // The bound footballer or keeper, asked of the stage controller until one is given.
  Footballer3dBase* _p3dObj();

  int GetNumTo2D() const { return GetNum(); }
  int GetTeamIDTo2D() const { return GetTeamID(); }
  bool IsATo2D(Tobra::Role role) const { return IsA(role); }
  Tobra::Role GetRoleTo2D() const { return GetRole(); }
  Point3 GeFaceTo2D() const { return FaceTo(); }
  void SetPlayerCloth(const Clothes& clothes);
  void PlayEffect(int code);

  void Init() override;
  void Display() override {}
  void Idle() override {}
  void Update() override;
  void Destroy() override;
  void Skill(const std::string&) override {}
  void Shine(int, int) override {}
  void Pass(Tobra::PassTypeEnum, float, Point3, Point3, float, Point2, Point2, Point2) override {}
  void Shoot(float, Point3, Point3, float, Point2, Point2, Point2) override {}
  void Save(float, Point3, Point3) override {}
  void Snap(float, Point3) override {}
  void Dribbling(float, Point3, Point3) override {}
  void Turn(float, float, bool) override {}

  const std::shared_ptr<TobraPlayer>& Token() const { return pm; }

 private:
  std::shared_ptr<TobraPlayer> pm;
  platform::Ref<Footballer3dBase> pm3d;
};

class BA : public Tobra::BallModel {
 public:
  explicit BA(std::shared_ptr<TobraBall> token);

  MovingEntity* _p3dObj();

  void Init() override;
  void Display() override {}
  void Idle() override {}
  void Update() override;
  void Destroy() override;

  const std::shared_ptr<TobraBall>& Token() const { return ba; }

 private:
  std::shared_ptr<TobraBall> ba;
  platform::Ref<MovingEntity> ba3d;
};

// Logs once per match that 3D mode has no stage to feed.
void WarnNoStage();
void ResetNoStageWarning();

}  // namespace matchview
