// What every footballer of the 3D stage shares, the keepers included: a buffered stage entity
// whose popped frames give its speed, running direction and a look-ahead point; its body mesh
// (kit textures), head and name label, the ring at its feet, the tactic effect particles and its
// animator. Facing goes through SetData; Footballer3d and GoalKeeper drive the animator.
#pragma once

#include <string>
#include <vector>

#include "match_view/stage3d/GameConfig.h"
#include "match_view/stage3d/MovingEntity.h"
#include "platform_api/core/Object.h"

namespace platform {
class Animator;
class ParticleSystem;
class SceneObject;
class SkinnedMeshRenderer;
class TextMesh;
}  // namespace platform

namespace matchview {

class PM;
class ParticlesOnPlayer;

enum class PlayerStates : int { Moving = 0, Ready2TakePass = 1, Turning180 = 2 };

// Tactic effect codes of a footballer; the names are those of the effect template's children.
enum class TacticEffect : int {
  attup = 0,
  attdown = 1,
  defup = 2,
  defdown = 3,
  conup = 4,
  condown = 5
};
const char* TacticEffectName(TacticEffect tc);

class Footballer3dBase : public MovingEntity {
 public:
  static constexpr const char* kEffectTemplate = "3dEnginePrefabs/effect_tacticbuff3d";
  // Material slots of the kit.
  static constexpr int kShirtMaterial = 1;
  static constexpr int kShortsMaterial = 2;
  static constexpr int kSocksMaterial = 4;

  PM* _PM = nullptr;
  platform::Ref<platform::SkinnedMeshRenderer> MeshRender;
  platform::Ref<platform::SceneObject> _head;
  platform::Ref<platform::Animator> Animator;
  platform::Ref<platform::TextMesh> TxtMesh;
  platform::Ref<platform::SceneObject> FootRing0;
  platform::Ref<ParticlesOnPlayer> playerTacticParticles;
  std::vector<platform::Ref<platform::ParticleSystem>> FootRingEffects;
  PlayerStates PlayerState = PlayerStates::Moving;
  float CurNormalizedfSpeedChangeV = 0.0f;
  float BallPlayerDis = 0.0f;
  platform::Vector3 BallPosition;
  platform::Vector3 FrontDir;
  platform::Vector3 RunDir;
  platform::Vector3 PlayerToBallDir;
  bool SpeedNotZero = false;
  float NormalizedSpeed = 0.0f;
  float lastfSpeed = 0.0f;
  float speed = 0.0f;
  int Team = 1;
  int TeamIndex = 0;

  void Init() override;
  void ClearCache() override;
  // The per-step kinematics from the popped frames.
  void EntityUpdate() override;
  // The base keeps no kit; footballers and keepers put it on their materials.
  virtual void SetCloth(const Clothes& clothes);

  void SetData(platform::Vector3 look, platform::Vector3 adjustPos, bool bForceLook,
               bool updateAngle);
  // Marks the buffered frame at frameIndex with a coming action.
  void setAction(Tobra::EventType type, int frameIndex);
  void adjstTitlePosition();
  void frameEnd() { SetIdelState(); }
  void SetIdelState();
  void SetName(const std::string& Name);
  void PlayTacticEffect(TacticEffect tc);
  void PlayTacticEffect(int code) { PlayTacticEffect(static_cast<TacticEffect>(code)); }

  // The kit last put on (empty before any).
  const Clothes& GetClothes() const { return m_kClothes; }

 protected:
  void OnStart() override;
  // The guard-stance blend values "fSpeed" and "lSpeed" from RunDir and PlayerToBallDir.
  void SetBlendFromBallDirection();
  // "guard": 1 - n below a normalised speed of 0.1, else at most 0.5.
  void SetGuardWeight();
  void SetAnimFloat(const std::string& name, float value);
  void SetAnimTrigger(const std::string& name);
  // Loads the shirt, shorts and socks textures onto their material slots.
  void ApplyKit(const Clothes& clothes);
  // Loads the texture at path onto the body mesh's material slot; nothing for an empty path, a
  // missing slot or texture.
  void PutKitTexture(const std::string& path, int slot);
  // The stage-space point seen in world space (the stage node may be moved).
  platform::Vector3 StageToWorld(platform::Vector3 p) const;
  float FrameTime() const;

  Clothes m_kClothes;
};

}  // namespace matchview
