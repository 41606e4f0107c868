/*
 * Derives a footballer's motion from its buffered frames and applies facing, kit, label and
 * animator values for the derived classes. OnStart resolves the scene references, and the other
 * methods check them for null, so a model lacking a part simply does without it. On each step
 * EntityUpdate must run before SetData and the blend helpers are used, since BallPosition,
 * FrontDir, RunDir and NormalizedSpeed are shared through fields. The smoothed speed also depends
 * on the previous step through lastfSpeed and CurNormalizedfSpeedChangeV.
 */
#include "match_view/stage3d/Footballer3dBase.h"

#include <algorithm>

#include "app/assets/ResourceManager.h"
#include "app/core/AppFacade.h"
#include "match_engine/config/FieldConfig.h"
#include "match_view/stage3d/Ball3d.h"
#include "match_view/stage3d/CameraController.h"
#include "match_view/stage3d/EngineDataMgr.h"
#include "match_view/stage3d/ParticlesOnPlayer.h"
#include "platform_api/anim/Animator.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/math/SmoothDamp.h"
#include "platform_api/render/Renderers.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/World.h"

namespace matchview {

// The table order must follow the enum values: code 4 gives "conup". PlayTacticEffect casts plain
// ints to this enum, so codes outside 0 to 5 can occur; here they give an empty string.
const char* TacticEffectName(TacticEffect tc) {
  static const char* const kNames[] = {"attup", "attdown", "defup", "defdown", "conup", "condown"};
  const int i = static_cast<int>(tc);
  return i >= 0 && i < 6 ? kNames[i] : "";
}

void Footballer3dBase::OnStart() {
  OnFrameEnd = [this] { frameEnd(); };
  platform::SceneObject& self = GetObject();
  // Each lookup below runs only while its reference is unset, so one assigned beforehand is kept.
  if (!playerTacticParticles) {
    app::ResourceManager* res = app::AppFacade::Instance().ResMgr();
    auto tmpl = res ? res->Load(kEffectTemplate, false).As<platform::ObjectTemplate>() : nullptr;
    if (tmpl) {
      if (platform::SceneObject* fx = tmpl->Instantiate(GetWorld(), &self, false)) {
        platform::Transform& t = fx->GetTransform();
        // Puts the effect exactly on the footballer, whatever offset, scale or rotation the
        // template carries.
        t.SetLocalPosition({});
        t.SetLocalScale(platform::Vector3::One());
        t.SetLocalRotation(platform::Quaternion::Identity());
        ParticlesOnPlayer* p = fx->GetOrAddComponent<ParticlesOnPlayer>();
        p->Init({TacticEffect::attup, TacticEffect::attdown, TacticEffect::defup,
                 TacticEffect::defdown, TacticEffect::conup, TacticEffect::condown});
        playerTacticParticles = p;
      }
    }
  }
  if (!FootRing0) {
    if (platform::SceneObject* ring = self.Find("Foot/ring0")) {
      FootRing0 = ring;
      // Collects the systems for later playing and pausing. The ring starts paused and hidden, to
      // match a first frame without a mark.
      for (platform::ParticleSystem* ps :
           ring->GetComponentsInChildren<platform::ParticleSystem>(true)) {
        FootRingEffects.emplace_back(ps);
        ps->Pause();
      }
      ring->SetActive(false);
    }
  }
  if (!_head) _head = self.Find("Head");
  if (!TxtMesh) {
    if (platform::SceneObject* name = self.Find("Head/Name"))
      TxtMesh = name->GetComponent<platform::TextMesh>();
  }
  if (!Animator) Animator = self.GetComponent<platform::Animator>();
  if (!MeshRender) MeshRender = self.GetComponentInChildren<platform::SkinnedMeshRenderer>(true);
}

void Footballer3dBase::Init() {
  MovingEntity::Init();
  PlayerState = PlayerStates::Moving;
  // Cleared together with lastfSpeed, so that a reused footballer's speed smoothing starts from
  // rest.
  CurNormalizedfSpeedChangeV = 0.0f;
  BallPlayerDis = 0.0f;
  lastfSpeed = 0.0f;
  speed = 0.0f;
  BallPosition = {};
  SpeedNotZero = false;
}

void Footballer3dBase::ClearCache() {
  MovingEntity::ClearCache();
  lastfSpeed = 0.0f;
}

float Footballer3dBase::FrameTime() const {
  return static_cast<float>(GetWorld().GetTime().FixedStep());
}

void Footballer3dBase::EntityUpdate() {
  ConsumeFrame();
  // Without a running frame, the values of the last step stay as they were.
  if (!FrameRunning) return;
  const float dt = FrameTime();
  if (Ball3d* ball = EngineDataMgr::Instance().ballObj.Get()) {
    BallPosition = ball->GetTransform().LocalPosition();
    // Dropped to the ground, so that a high ball does not count as far away or tilt the look
    // direction. Without a ball, the last position is kept.
    BallPosition.y = 0.0f;
  }
  const platform::Vector3 first = FirstFrame.V3Pos;
  const platform::Vector3 tenth = TenthFrame.V3Pos;
  speed = platform::Distance(first, SecondFrame.V3Pos) / (dt * Tobra::FieldConfig::TIME_SCALE);
  BallPlayerDis = platform::Distance(BallPosition, GetTransform().LocalPosition());
  // Despite its name this is a point, as far beyond the tenth frame as that lies from the first:
  // (10,0,5) and (12,0,5) give (14,0,5). It can therefore be passed to SetData as a look target.
  // If both frames coincide, it is that same position and gives no direction.
  FrontDir = (tenth - first) + tenth;
  RunDir = (tenth - first).Normalized();
  PlayerToBallDir = (BallPosition - first).Normalized();
  SpeedNotZero = speed > 0.0f;
  // A speed of 5 aims at 0.5, and 10 or more aims at 1.
  const float target = std::clamp(speed / 10.0f, 0.0f, 1.0f);
  NormalizedSpeed =
      platform::SmoothDamp(lastfSpeed, target, CurNormalizedfSpeedChangeV, dt, dt, 0.7f);
  lastfSpeed = NormalizedSpeed;
}

void Footballer3dBase::SetCloth(const Clothes&) {}

void Footballer3dBase::ApplyKit(const Clothes& clothes) {
  // Stored before any texture is loaded, so GetClothes reports this kit even if a texture cannot
  // be put on.
  m_kClothes = clothes;
  PutKitTexture(clothes.socks, kSocksMaterial);
  PutKitTexture(clothes.uniform_up, kShirtMaterial);
  PutKitTexture(clothes.uniform_down, kShortsMaterial);
}

void Footballer3dBase::PutKitTexture(const std::string& path, int slot) {
  platform::SkinnedMeshRenderer* mesh = MeshRender.Get();
  app::ResourceManager* res = app::AppFacade::Instance().ResMgr();
  if (mesh == nullptr || res == nullptr || path.empty()) return;
  const auto& mats = mesh->Materials();
  const auto i = static_cast<std::size_t>(slot);
  if (i >= mats.size() || !mats[i]) return;
  if (auto tex = res->LoadTexture(path)) mats[i]->SetMainTexture(tex);
}

platform::Vector3 Footballer3dBase::StageToWorld(platform::Vector3 p) const {
  const platform::SceneObject* parent = GetObject().Parent();
  // Without a parent, stage and world coordinates are taken to be the same.
  return parent ? parent->GetTransform().TransformPoint(p) : p;
}

void Footballer3dBase::SetData(platform::Vector3 look, platform::Vector3 adjustPos, bool bForceLook,
                               bool updateAngle) {
  platform::Transform& t = GetTransform();
  // A zero adjustPos means "do not move", so the stage origin cannot be requested as a position.
  if (FrameCount() > 0 && adjustPos != platform::Vector3::Zero()) t.SetLocalPosition(adjustPos);
  if (bForceLook) {
    t.LookAt(StageToWorld(look));
  } else if (updateAngle) {
    // LookAt overwrites the rotation, so the old one is saved first and then blended 30 percent of
    // the way. A target 90 degrees off is 63 degrees off after one step and about 44 after two.
    const platform::Quaternion before = t.LocalRotation();
    t.LookAt(StageToWorld(look));
    t.SetLocalRotation(platform::Quaternion::Slerp(before, t.LocalRotation(), 0.3f));
  }
  // Comes last because the head is a child of the body and has just turned with it.
  adjstTitlePosition();
}

void Footballer3dBase::setAction(Tobra::EventType type, int frameIndex) {
  if (frameIndex < 0 || frameIndex >= static_cast<int>(FrameCaches.size())) return;
  // A second action for the same frame replaces the first.
  FrameCaches[static_cast<std::size_t>(frameIndex)].CNextType = type;
}

void Footballer3dBase::adjstTitlePosition() {
  platform::TextMesh* label = TxtMesh.Get();
  if (label == nullptr || !label->GetObject().ActiveInHierarchy()) return;
  CameraController* camera = EngineDataMgr::Instance().cameraController.Get();
  platform::SceneObject* head = _head.Get();
  if (camera == nullptr || head == nullptr) return;
  // Copies the camera's world rotation, so the label stays parallel to the view however the body
  // is turned.
  head->GetTransform().SetRotation(camera->GetTransform().Rotation());
}

void Footballer3dBase::SetIdelState() {
  SetAnimFloat("fSpeed", 0.0f);
  SetAnimFloat("lSpeed", 0.0f);
  SetAnimFloat("guard", 0.0f);
}

void Footballer3dBase::SetName(const std::string& Name) {
  if (platform::TextMesh* label = TxtMesh.Get(); label != nullptr && !Name.empty())
    label->text = Name;
}

void Footballer3dBase::PlayTacticEffect(TacticEffect tc) {
  if (ParticlesOnPlayer* p = playerTacticParticles.Get()) p->Play(static_cast<int>(tc), true);
}

void Footballer3dBase::SetBlendFromBallDirection() {
  const platform::Vector3 p = PlayerToBallDir;
  SetAnimFloat("fSpeed", platform::Dot(RunDir, p) * NormalizedSpeed);
  // The second vector is the ball direction turned a quarter about the vertical. With the ball
  // towards (0,0,1), a run towards (1,0,0) at 0.5 gives fSpeed 0 and lSpeed 0.5; a run straight
  // away from the ball gives fSpeed -0.5 and lSpeed 0.
  SetAnimFloat("lSpeed",
               platform::Dot(RunDir, platform::Vector3(p.z, p.y, -p.x)) * NormalizedSpeed);
}

void Footballer3dBase::SetGuardWeight() {
  const float n = NormalizedSpeed;
  // Speeds of 0.05, 0.3 and 0.8 give 0.95, 0.5 and 0.2; the weight drops from about 0.9 to 0.5 on
  // reaching 0.1.
  SetAnimFloat("guard", n < 0.1f ? 1.0f - n : std::clamp(1.0f - n, 0.0f, 0.5f));
}

void Footballer3dBase::SetAnimFloat(const std::string& name, float value) {
  if (platform::Animator* a = Animator.Get()) a->SetFloat(name, value);
}

void Footballer3dBase::SetAnimTrigger(const std::string& name) {
  if (platform::Animator* a = Animator.Get()) a->SetTrigger(name);
}

}  // namespace matchview
