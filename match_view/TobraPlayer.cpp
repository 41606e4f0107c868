#include "match_view/TobraPlayer.h"

#include <algorithm>
#include <cmath>

#include "match_view/EngineStart.h"
#include "match_view/KitImages.h"
#include "match_view/MyFactory.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/Text.h"

namespace matchview {
namespace {

platform::SceneObject* Child(platform::SceneObject* obj, const char* name) {
  return obj ? obj->Find(name) : nullptr;
}

void SetActive(const platform::Ref<platform::SceneObject>& r, bool bActive) {
  if (platform::SceneObject* o = r.Get()) o->SetActive(bActive);
}

}  // namespace

TobraPlayer::TobraPlayer(platform::SceneObject* playerObj) : mPlayerObj(playerObj) {
  m_kTacticsCond.Type = 1;
  mPlayerImg = Child(playerObj, "cloth");
  upEffect = Child(playerObj, "upEffect");
  downEffect = Child(playerObj, "downEffect");
  halo = Child(playerObj, "halo");
  if (platform::SceneObject* t = Child(playerObj, "Text"))
    numberText = t->GetComponent<platform::Text>();
  if (playerObj != nullptr) clothImg = playerObj->GetComponent<platform::Image>();
  SetActive(halo, false);
}

void TobraPlayer::SetEngineStart(EngineStart* host) {
  mEngineStart = host;
  if (platform::SceneObject* o = mPlayerObj.Get()) o->GetTransform().SetLocalScale({0.7f, 0.7f, 1});
}

void TobraPlayer::ShowPlayer() {
  SetActive(mPlayerObj, true);
  SetActive(halo, false);
}

void TobraPlayer::HidePlayer() {
  SetActive(mPlayerObj, false);
  SetActive(halo, false);
}

void TobraPlayer::Shine(int, int) { SetActive(halo, true); }

void TobraPlayer::Init() {
  SetActive(mPlayerObj, true);
  mPos = {};
  if (platform::Text* t = numberText.Get()) t->SetText(std::to_string(GetNum()));
  SetKit();
}

void TobraPlayer::SetKit() {
  EngineStart* host = mEngineStart.Get();
  const int team = GetTeamID();
  if (host == nullptr || (team != 1 && team != 2)) return;
  const TEAM_CLUB_INFO& club = team == 1 ? host->TEAM_CLUB1 : host->TEAM_CLUB2;
  const std::string& id = IsA(Tobra::Role::GK) ? club.GK : club.ClothId;
  if (platform::SceneObject* cloth = mPlayerImg.Get())
    SetKitSprite(cloth->GetComponent<platform::Image>(), kKitSpritePrefix + id);
  const bool dark = id == "01" || id == "05" || id == "09" || id == "10";
  SetNumberColor(numberText.Get(), dark);
}

float TobraPlayer::FacingAngle(float fx, float fy) {
  const float x = std::clamp(fx, -1.0f, 1.0f);
  const float a = std::acos(x) * 180.0f / 3.1415927f;
  const float angle = fy < 0 ? std::fabs(a) : -std::fabs(a);
  return angle - 90.0f;
}

void TobraPlayer::Update() {
  EngineStart* host = mEngineStart.Get();
  platform::SceneObject* obj = mPlayerObj.Get();
  if (host == nullptr || obj == nullptr) return;
  const Point3 p = Position();
  mPos = {p[0] * host->MovingfactorX + host->OffsiteFactorX,
          -host->OffsiteFactorY - p[1] * host->MovingfactorY, p[2]};
  obj->GetTransform().SetLocalPosition(mPos);
  if (platform::SceneObject* cloth = mPlayerImg.Get()) {
    const Point3 f = FaceTo();
    cloth->GetTransform().SetLocalEulerAngles({0, 0, FacingAngle(f[0], f[1])});
  }
}

void TobraPlayer::Destroy() {
  if (MyFactory* f = mFactory.Get()) f->RecycleObj(mPlayerObj.Get());
  mPlayerObj.Reset();
}

void TobraPlayer::ShowTacticsEffect(int type, int team) {
  // In 3D mode only tokens wrapped by the stage's adapter show effects (added with the stage).
  if (EngineStart::USE_3D || !mPlayerObj || GetPlayer() == nullptr) return;
  if (GetTeamID() != team) return;
  m_kTacticsCond.Type = type;
  const int r = static_cast<int>(GetRole());
  // +1 up arrow, -1 down arrow, 0 nothing.
  int arrow = 0;
  if (type == 2) arrow = r >= 11 ? 1 : (r >= 1 ? -1 : 0);
  if (type == 3) arrow = 1;
  if (type == 4) arrow = r >= 11 ? -1 : (r >= 1 ? 1 : 0);
  if (arrow == 0 || EngineStart::Swich3D) return;
  SetActive(arrow > 0 ? downEffect : upEffect, false);
  SetActive(arrow > 0 ? upEffect : downEffect, true);
}

}  // namespace matchview
