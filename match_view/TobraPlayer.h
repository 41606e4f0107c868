// A player token of the 2D pitch and the engine's model of that player: it moves its token
// object to the player's mapped position, turns the kit sprite to his facing, shows his shirt
// number and kit, and the tactic arrows the scripts ask for.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match_engine/facade/PlayerModel.h"
#include "platform_api/core/Object.h"
#include "platform_api/math/Vector.h"

namespace platform {
class Image;
class SceneObject;
class Text;
}  // namespace platform

namespace matchview {

class EngineStart;
class MyFactory;
class PM;

struct TACTICS_EFFECT_CONDI {
  int Type = 1;
  std::vector<Tobra::Role> UpRoles;
  std::vector<Tobra::Role> DownRoles;
};

class TobraPlayer : public Tobra::PlayerModel {
 public:
  static constexpr const char* kKitSpritePrefix = "Texture/UI/MatchEngine/2buzheng_dot_";

  explicit TobraPlayer(platform::SceneObject* playerObj);

  void SetEngineStart(EngineStart* host);
  void SetMyFactory(MyFactory* factory);
  void ShowPlayer();
  void HidePlayer();
  void ShowTacticsEffect(int type, int team);
  // The 3D kits, through the adapter: a keeper's or an outfield player's of a team.
  void Set3DGKCloth(int team);
  void Set3DPlayerCloth(int team);

  // The 3D adapter wrapping this token in 3D mode; the model reads go through it then.
  std::weak_ptr<PM> ThreeDPm;
  std::string teamClub;
  std::string teamTag;

  void Init() override;
  void Display() override {}
  void Idle() override {}
  void Update() override;
  void Destroy() override;

  void Skill(const std::string&) override {}
  void Shine(int, int) override;
  void Pass(Tobra::PassTypeEnum, float, Point3, Point3, float, Point2, Point2, Point2) override {}
  void Shoot(float, Point3, Point3, float, Point2, Point2, Point2) override {}
  void Save(float, Point3, Point3) override {}
  void Snap(float, Point3) override {}
  void Dribbling(float, Point3, Point3) override {}
  void Turn(float, float, bool) override {}

  // The kit sprite's rotation about z for a facing (fx, fy), in degrees.
  static float FacingAngle(float fx, float fy);

  platform::SceneObject* Object() const { return mPlayerObj.Get(); }
  EngineStart* Host() const;
  const TACTICS_EFFECT_CONDI& TacticsCond() const { return m_kTacticsCond; }

 private:
  void SetKit();
  void Set3DCloth(int team, bool bKeeper);
  void ShowArrows(int type, int role);
  // The model the engine binds: the adapter when wrapped, else this token.
  const Tobra::PlayerModel& Model() const;

  TACTICS_EFFECT_CONDI m_kTacticsCond;
  platform::Ref<platform::SceneObject> mPlayerObj;
  platform::Ref<platform::SceneObject> mPlayerImg;
  platform::Ref<platform::SceneObject> upEffect;
  platform::Ref<platform::SceneObject> downEffect;
  platform::Ref<platform::SceneObject> halo;
  platform::Ref<platform::Text> numberText;
  platform::Ref<platform::Image> clothImg;
  platform::Vector3 mPos;
  platform::Ref<EngineStart> mEngineStart;
  platform::Ref<MyFactory> mFactory;
};

}  // namespace matchview
