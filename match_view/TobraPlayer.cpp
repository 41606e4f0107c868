/*
 * Drives one pooled token object from the engine's data on a player. The constructor looks up the
 * token's children once; Init then shows it with number and kit, Update places and turns it, and
 * Destroy hands it back to MyFactory. In 3D mode an adapter wraps this object, so number, role,
 * team and facing are read through Model(), while kits and tactic effects are also passed on to
 * the adapter.
 */
#include "match_view/TobraPlayer.h"

#include <algorithm>
#include <cmath>

#include "match_view/EngineStart.h"
#include "match_view/KitImages.h"
#include "match_view/MyFactory.h"
#include "match_view/stage3d/Adapters.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/Text.h"

namespace matchview {
namespace {

// Accepts a null object, because MyFactory may have no token to give; the Refs then stay empty and
// SetActive skips them.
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
  // Shrinks the token in the plane to 0.7 of the scale 1 that MyFactory gave it.
  if (platform::SceneObject* o = mPlayerObj.Get()) o->GetTransform().SetLocalScale({0.7f, 0.7f, 1});
}

void TobraPlayer::ShowPlayer() {
  SetActive(mPlayerObj, true);
  // The halo goes off on showing as well as on hiding, so a highlight from Shine does not outlast
  // either.
  SetActive(halo, false);
}

void TobraPlayer::HidePlayer() {
  SetActive(mPlayerObj, false);
  SetActive(halo, false);
}

void TobraPlayer::Shine(int, int) { SetActive(halo, true); }

EngineStart* TobraPlayer::Host() const { return mEngineStart.Get(); }
void TobraPlayer::SetMyFactory(MyFactory* factory) { mFactory = factory; }

// The reference is good only while another owner keeps the adapter alive, since the lock taken
// here ends on return.
const Tobra::PlayerModel& TobraPlayer::Model() const {
  if (auto wrapped = ThreeDPm.lock()) return *wrapped;
  return *this;
}

void TobraPlayer::Init() {
  SetActive(mPlayerObj, true);
  mPos = {};
  if (platform::Text* t = numberText.Get()) t->SetText(std::to_string(Model().GetNum()));
  SetKit();
}

void TobraPlayer::Set3DGKCloth(int team) { Set3DCloth(team, true); }
void TobraPlayer::Set3DPlayerCloth(int team) { Set3DCloth(team, false); }

// Builds the texture paths from the club's tag and id: with tag "A" and id "7" the shirt is
// "upA_gk_7" for a keeper and "upA_7" for an outfield player. Only a keeper gets a glove path.
// Needs both host and adapter, else it does nothing.
void TobraPlayer::Set3DCloth(int team, bool bKeeper) {
  EngineStart* host = mEngineStart.Get();
  auto wrapped = ThreeDPm.lock();
  if (host == nullptr || !wrapped) return;
  const TEAM_CLUB_INFO& club = team == 1 ? host->TEAM_CLUB1 : host->TEAM_CLUB2;
  teamClub = club.ClubId;
  teamTag = club.Tag;
  const std::string s = bKeeper ? "_gk_" : "_";
  const std::string dir = "3dEnginePrefabs/player/texture/clothes/";
  Clothes c{dir + "up" + club.Tag + s + club.ClubId, dir + "down" + club.Tag + s + club.ClubId,
            dir + "sock" + club.Tag + s + club.ClubId, ""};
  if (bKeeper) c.glove = dir + (team == 1 ? "glove01_0" : "glove02_0");
  wrapped->SetPlayerCloth(c);
}

void TobraPlayer::SetKit() {
  EngineStart* host = mEngineStart.Get();
  const Tobra::PlayerModel& model = Model();
  const int team = model.GetTeamID();
  const bool keeper = model.IsA(Tobra::Role::GK);
  // Comes before the team check below, as Set3DCloth makes its own checks.
  if (!ThreeDPm.expired()) Set3DCloth(team, keeper);
  if (host == nullptr || (team != 1 && team != 2)) return;
  const TEAM_CLUB_INFO& club = team == 1 ? host->TEAM_CLUB1 : host->TEAM_CLUB2;
  const std::string& id = keeper ? club.GK : club.ClothId;
  if (platform::SceneObject* cloth = mPlayerImg.Get())
    SetKitSprite(cloth->GetComponent<platform::Image>(), kKitSpritePrefix + id);
  // These kit ids ask for the dark number variant; for a keeper the id tested is that of his own
  // kit.
  const bool dark = id == "01" || id == "05" || id == "09" || id == "10";
  SetNumberColor(numberText.Get(), dark);
}

// The sprite's unrotated pose faces (0, -1): acos(0) = 90, kept positive as fy < 0, minus 90 gives
// 0. Facing (1, 0) gives -90 and (0, 1) gives -180. The clamp matters because a rounding error
// beyond 1 would make acos return NaN.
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
  mPos = host->PitchToView(p[0], p[1], p[2]);
  obj->GetTransform().SetLocalPosition(mPos);
  if (platform::SceneObject* cloth = mPlayerImg.Get()) {
    const Point3 f = Model().FaceTo();
    cloth->GetTransform().SetLocalEulerAngles({0, 0, FacingAngle(f[0], f[1])});
  }
}

void TobraPlayer::Destroy() {
  // The factory hides the token and pools it. After the Reset a second Destroy passes null, which
  // RecycleObj ignores.
  if (MyFactory* f = mFactory.Get()) f->RecycleObj(mPlayerObj.Get());
  mPlayerObj.Reset();
}

void TobraPlayer::ShowTacticsEffect(int type, int team) {
  auto wrapped = ThreeDPm.lock();
  if (EngineStart::USE_3D && !wrapped) return;
  if (!EngineStart::USE_3D && !mPlayerObj) return;
  const Tobra::PlayerModel& model = Model();
  if (model.GetPlayer() == nullptr || model.GetTeamID() != team) return;
  m_kTacticsCond.Type = type;
  const int r = static_cast<int>(model.GetRole());
  if (wrapped) {
    int code = -1;
    // Roles from 11 up and roles 1 to 10 get opposite effects for types 2 and 4, and roles below 1
    // get none. For type 2, role 12 plays code 0 with the up arrow, role 5 code 3 with the down
    // arrow. Type 3 plays code 4 whatever the role.
    if (type == 2 && r >= 1) code = r >= 11 ? 0 : 3;
    if (type == 3) code = 4;
    if (type == 4 && r >= 1) code = r >= 11 ? 1 : 2;
    if (code >= 0) {
      ShowArrows(type, r);
      wrapped->PlayEffect(code);
    }
    return;
  }
  ShowArrows(type, r);
}

void TobraPlayer::ShowArrows(int type, int r) {
  // +1 up arrow, -1 down arrow, 0 nothing.
  int arrow = 0;
  if (type == 2) arrow = r >= 11 ? 1 : (r >= 1 ? -1 : 0);
  if (type == 3) arrow = 1;
  if (type == 4) arrow = r >= 11 ? -1 : (r >= 1 ? 1 : 0);
  // Swich3D is tested here separately from USE_3D, so a wrapped token can still show its 2D arrows
  // while Swich3D is off.
  if (arrow == 0 || EngineStart::Swich3D || !mPlayerObj) return;
  // Turns the opposite arrow off first, so that a change of tactic leaves just one showing.
  SetActive(arrow > 0 ? downEffect : upEffect, false);
  SetActive(arrow > 0 ? upEffect : downEffect, true);
}

}  // namespace matchview
