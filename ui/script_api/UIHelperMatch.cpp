/*
 * Turns flat script calls into calls on components, and wraps script functions so that the match
 * code can call back. Calls going down resolve their component anew through Target, mostly by way
 * of Host, and keep no pointer between calls. Calls coming back pass through the closures built in
 * the unnamed namespace, which own their copy of the script function. Some state is static and so
 * shared by whichever objects are passed in: the pending player name, the two 3D flags and the
 * ground loader's NeedUpdate. Order matters in two places: callbacks and targets are stored before
 * the call that starts the work using them.
 */
#include "ui/script_api/UIHelperMatch.h"

#include <utility>

#include "match_engine/events/EventType.h"
#include "match_engine/facade/EngineMatchMgr.h"
#include "match_view/EmptyEngineObj.h"
#include "match_view/EnginNodeAnimControl.h"
#include "match_view/EngineStart.h"
#include "match_view/MatchSceneLoader.h"
#include "match_view/grounds/FingerTouchGestures.h"
#include "match_view/grounds/GroundLoader.h"
#include "match_view/grounds/MovingCamera.h"
#include "match_view/grounds/World2ScreenMoving.h"
#include "platform_api/render/Camera.h"
#include "platform_api/render/RenderTexture.h"
#include "platform_api/log/Console.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/RawImage.h"
#include "ui/script_api/UIHelper.h"

namespace ui::UIHelper {

using matchview::EngineStart;
using platform::SceneObject;
using platform::ScriptFunction;

namespace {

// Null when the object or its EngineStart is missing, so callers test the result before using it.
EngineStart* Host(SceneObject* kObj) { return Target<EngineStart>(kObj); }

// For the doors where a missing host should leave a trace in the console; the others use Host and
// stay silent.
EngineStart* HostOrLog(SceneObject* kObj) {
  EngineStart* host = Host(kObj);
  if (host == nullptr) platform::Console::Log("Engine is Null");
  return host;
}

// Keeps "no text" apart from "empty text": a nil from the script becomes a null pointer, while ""
// becomes a pointer to an empty string. The pointer leads into the caller's optional, so it is
// valid only while that optional lives.
const std::string* TextOrNull(const std::optional<std::string>& text) {
  return text ? &*text : nullptr;
}

// The closures: each holds the script function and calls it only while it is alive.
Tobra::DispathMatchEvent MatchEventClosure(ScriptFunction func) {
  // Life is tested on each call, not at registration, because the script function can die while
  // the match side still holds the closure. The factories take the function by value, so the
  // closure does not depend on the caller's reference.
  return [func = std::move(func)](int eventType, const std::string& json, int teamId) {
    if (func.IsAlive()) func.Call(eventType, json, teamId);
  };
}

Tobra::DispathEvent TextClosure(ScriptFunction func) {
  return [func = std::move(func)](const std::string& json) {
    if (func.IsAlive()) func.Call(json);
  };
}

Tobra::DispathTime TimeClosure(ScriptFunction func) {
  return [func = std::move(func)](float time) {
    // The clock arrives as a float and is widened to double before it goes to the script.
    if (func.IsAlive()) func.Call(static_cast<double>(time));
  };
}

Tobra::DispathScore ScoreClosure(ScriptFunction func) {
  return [func = std::move(func)](int score1, int score2) {
    if (func.IsAlive()) func.Call(score1, score2);
  };
}

// The script answers through SetTempPlayerName during the call.
Tobra::GetStrEventFromLua NameClosure(ScriptFunction func) {
  // The answer travels through a static rather than a return value: the script calls
  // SetTempPlayerName inside func.Call, and the next line reads what it stored. The name stays
  // until it is overwritten, so a script has to store one for every id it is asked about, passing
  // nil when it knows none.
  return [func = std::move(func)](const std::string& playerId) {
    if (func.IsAlive()) func.Call(playerId);
    return EngineStart::TEMP_PLAYERNAME;
  };
}

// The parent among the active objects, then its direct child, active or not.
SceneObject* ParentChild(const char* parent, const char* child) {
  // Since the parent is searched among active objects only, scene code must leave it active and
  // switch the child instead, as ShowGround and Open3DMatchObj do.
  platform::World* world = platform::World::Current();
  if (world == nullptr) return nullptr;
  SceneObject* p = world->Find(parent);
  return p != nullptr ? p->FindChild(child) : nullptr;
}

// Hides the other grounds version when it exists, shows this one and its camera, and clears the
// loader's clock checks when this one exists.
SceneObject* ShowGround(const char* parent, const char* child, const char* otherParent,
                        const char* otherChild) {
  SceneObject* other = ParentChild(otherParent, otherChild);
  SceneObject* ground = ParentChild(parent, child);
  // Hiding comes before the check on the wanted ground, so a scene without that ground ends with
  // neither shown and NeedUpdate as it was.
  if (other != nullptr) other->SetActive(false);
  if (ground == nullptr) return nullptr;
  ground->SetActive(true);
  if (SceneObject* camera = ground->FindChild("Main Camera")) camera->SetActive(true);
  // With the clock checks left on, the loader could replace the ground just chosen here.
  // CloseGround turns them on again.
  matchview::GroundLoader::NeedUpdate = false;
  return ground;
}

}  // namespace

// --- the match view host ---

void SetMatchInfoEngine(SceneObject* kObj, const std::optional<std::string>& info) {
  if (EngineStart* host = Host(kObj)) host->SetMatchInfo(TextOrNull(info));
}

void SetMatchFlowInfoEngine(SceneObject* kObj, const std::optional<std::string>& info) {
  if (EngineStart* host = Host(kObj)) host->SetFlowInfo(TextOrNull(info));
}

void StartEngine(SceneObject* kObj) {
  EngineStart* host = Host(kObj);
  if (host == nullptr) return;
  host->SetEnabled(true);
  host->StartStadium();
}

void StopEngine(SceneObject* kObj) {
  if (EngineStart* host = Host(kObj)) host->StopStadium();
}

void CloseEngine(SceneObject* kObj) {
  if (EngineStart* host = Host(kObj)) host->CloseStadium();
}

void SkipEngineMatch(SceneObject* kObj) {
  if (EngineStart* host = Host(kObj)) host->Skip();
}

void SetMatchTimeEngine(SceneObject* kObj, float time) {
  if (EngineStart* host = Host(kObj)) host->SetMatchTime(time);
}

std::optional<std::string> GetCurrentStatus(SceneObject* kObj) {
  EngineStart* host = Host(kObj);
  // Two cases give nullopt: no host, and a host that has no status yet. Otherwise the text is
  // copied, so the result does not depend on the host's string.
  if (host == nullptr) return std::nullopt;
  const std::string* status = host->GetCurrentStatus();
  if (status == nullptr) return std::nullopt;
  return *status;
}

std::string GetTextDesc(SceneObject* kObj, int ID, const std::vector<std::string>& name) {
  EngineStart* host = Host(kObj);
  if (host == nullptr) return " ";
  return host->GetMatchTextDesc(ID, name);
}

void SetMatchTeamInFo(SceneObject* kObj, const std::string& team1Club, const std::string& team1Tag,
                      const std::string& team1ClothId, const std::string& gk1,
                      const std::string& team2Club, const std::string& team2Tag,
                      const std::string& team2ClothId, const std::string& gk2) {
  EngineStart* host = Host(kObj);
  if (host == nullptr) return;
  // The eight strings share one type, so swapped arguments still compile. Each group must keep the
  // order club, tag, cloth id, goalkeeper, with team 1 first.
  host->SetTeamClubInfo({team1Club, team1Tag, team1ClothId, gk1},
                        {team2Club, team2Tag, team2ClothId, gk2});
}

void ShowTacticsEffect(SceneObject* kObj, int type, int team) {
  if (EngineStart* host = Host(kObj)) host->ShowTacticsEffect(type, team);
}

void SetGuideState(SceneObject* kObj) {
  if (EngineStart* host = Host(kObj)) host->SetGuideState();
}

void ForceShowEntitiesHide(SceneObject* kObj) {
  if (EngineStart* host = HostOrLog(kObj)) host->ShowEntitiesHide();
}

// --- script callbacks ---

void RegisterEngineEvent(SceneObject* kObj, const ScriptFunction& func) {
  if (EngineStart* host = HostOrLog(kObj)) host->RegisterEngineEvent(MatchEventClosure(func));
}

void RegisterTimeUpdate(SceneObject* kObj, const ScriptFunction& func) {
  if (EngineStart* host = Host(kObj)) host->RegisterTimeUpdate(TimeClosure(func));
}

void RegisterScoreUpdate(SceneObject* kObj, const ScriptFunction& func) {
  if (EngineStart* host = Host(kObj)) host->RegisterScoreUpdate(ScoreClosure(func));
}

void RegisterPenaltyScoreUpdate(SceneObject* kObj, const ScriptFunction& func) {
  if (EngineStart* host = Host(kObj)) host->RegisterPenaltyScoreUpdate(TextClosure(func));
}

void RegistGetPlayerNameCb(SceneObject* kObj, const ScriptFunction& func) {
  if (EngineStart* host = HostOrLog(kObj)) host->GetPlayerNameCb = NameClosure(func);
}

void SetTempPlayerName(const std::optional<std::string>& name) {
  // Nil overwrites the previous name with a single space, so the name closure does not answer with
  // the name of an earlier player.
  EngineStart::TEMP_PLAYERNAME = name ? *name : " ";
}

// Takes no object because it works on the single EngineMatchMgr instance, not on one host.
void ClearMatchEvents() { Tobra::EngineMatchMgr::Instance().RemoveAllEvents(); }

void GetMatchAllText(SceneObject* kObj, const ScriptFunction& func) {
  if (EngineStart* host = Host(kObj)) host->GetAllInfo(TextClosure(func), nullptr);
}

void GetEngineMatchTextList(SceneObject* kObj, const ScriptFunction& func) {
  GetMatchAllText(kObj, func);
}

void GetMatchAllEvent(SceneObject* kObj, const ScriptFunction& func) {
  if (EngineStart* host = Host(kObj)) host->GetAllEvent(TextClosure(func), nullptr);
}

void GetEngineMatchEventList(SceneObject* kObj, const ScriptFunction& func) {
  GetMatchAllEvent(kObj, func);
}

// --- headless run ---

void SetEngineDataToEngineEmpty(SceneObject* kObj, const std::optional<std::string>& info,
                                const ScriptFunction& LuaFunc1, const ScriptFunction& LuaFunc2,
                                const ScriptFunction& LuaFunc3) {
  auto* runner = Target<matchview::EmptyEngineObj>(kObj);
  if (runner == nullptr) return;
  // All three callbacks are set before SetMatchInfo because the run happens inside that call; one
  // assigned afterwards would miss it. LuaFunc3 goes through the match-event closure, so it is
  // called twice with three arguments: (36, formation, 1), then (36, formation, 2).
  runner->getAllEventCb = TextClosure(LuaFunc1);
  runner->updateStatisticsCb = TextClosure(LuaFunc2);
  runner->updateFormationCb = MatchEventClosure(LuaFunc3);
  runner->SetMatchInfo(TextOrNull(info));
}

// --- the 3D stage ---

void Set3DUseValue(bool value) { EngineStart::USE_3D = value; }

void Set3DSwich(bool swich) { EngineStart::Swich3D = swich; }

SceneObject* Open3DMatchObj() {
  SceneObject* stage = ParentChild("3DEngineNode", "3DEngine");
  if (stage != nullptr) stage->SetActive(true);
  return stage;
}

void Close3DMatchObj() {
  if (platform::World* world = platform::World::Current()) matchview::Close3DMatchObj(*world);
}

void Set3DPanelTexture(SceneObject* kObj, SceneObject* kCamera) {
  auto* panel = Target<platform::RawImage>(kObj);
  auto* camera = Target<platform::Camera>(kCamera);
  if (panel == nullptr || camera == nullptr) return;
  // The render target is read at this moment. If the camera is given another one later, this has
  // to be called again.
  panel->SetTexture(camera->targetTexture);
}

void Unload3DMatch() {
  // Cleared even when there is no loader to unload anything. The other flag, Swich3D, keeps its
  // value.
  EngineStart::USE_3D = false;
  if (matchview::MatchSceneLoader* loader = matchview::MatchSceneLoader::Instance.Get())
    loader->UnLoad3DMatchScene();
}

// --- orientation of the 2D view ---

void EngineViewH2V(SceneObject* kObj) {
  auto* anim = Target<matchview::EnginNodeAnimControl>(kObj);
  // Both components are looked up on the same object, and the animation control decides: without
  // it the player texts are not turned either, while without a host the animation still runs.
  // PlayerH2V turns the texts alone.
  if (anim == nullptr) return;
  anim->OnBlowUp();
  if (EngineStart* host = Host(kObj)) host->PlayerTextH2V();
}

void EngineViewV2H(SceneObject* kObj) {
  auto* anim = Target<matchview::EnginNodeAnimControl>(kObj);
  if (anim == nullptr) return;
  anim->OnShrink();
  if (EngineStart* host = Host(kObj)) host->PlayerTextV2H();
}

void PlayerH2V(SceneObject* kObj) {
  if (EngineStart* host = Host(kObj)) host->PlayerTextH2V();
}

void PlayerV2H(SceneObject* kObj) {
  if (EngineStart* host = Host(kObj)) host->PlayerTextV2H();
}

// --- club grounds ---

SceneObject* LightGround() {
  return ShowGround("GroundParent", "ground", "GroundNightParent", "groundNight");
}

SceneObject* NightGround() {
  return ShowGround("GroundNightParent", "groundNight", "GroundParent", "ground");
}

void CloseGround() {
  if (platform::World* world = platform::World::Current()) {
    matchview::CloseGround(*world);
  } else {
    // Without a world there are no grounds to hide, but the flag must still return to true, or the
    // clock checks stopped by ShowGround would stay off.
    matchview::GroundLoader::NeedUpdate = true;
  }
}

int GetGroundState() { return matchview::GroundLoader::GroundState; }

void RegisterBuildingTapCallback(SceneObject* kObj, const ScriptFunction& func) {
  auto* gestures = Target<matchview::FingerTouchGestures>(kObj);
  if (gestures == nullptr) return;
  // One callback per component: a new registration replaces the earlier one. The function is
  // captured by copy and receives the name of the tapped building.
  gestures->OnTapCb = [func](const std::string& strBuildingName) {
    if (func.IsAlive()) func.Call(strBuildingName);
  };
}

void SetCameraMovingValue(SceneObject* kObj, platform::Vector3 pos, platform::Vector3 rotation,
                          const ScriptFunction& func) {
  auto* moving = Target<matchview::MovingCamera>(kObj);
  if (moving == nullptr) return;
  // MoveTo takes no arguments, so the position, angles and completion callback have to be in place
  // before it starts.
  moving->targetPos = pos;
  moving->targetRotation = rotation;
  moving->CompleteCb = [func]() {
    if (func.IsAlive()) func.Call();
  };
  moving->MoveTo();
}

void StopCameraMoving(SceneObject* kObj) {
  if (auto* moving = Target<matchview::MovingCamera>(kObj)) moving->StopTween();
}

// --- world-anchored UI ---

void SetUIWatchWorldObj(SceneObject* kObj, SceneObject* camera, SceneObject* worldObj) {
  if (kObj == nullptr || camera == nullptr || worldObj == nullptr) return;
  auto* watcher = Target<matchview::World2ScreenMoving>(kObj);
  // The watcher is added on first use and found again on later calls, so repeated calls only give
  // it a new target.
  if (watcher == nullptr) watcher = kObj->AddComponent<matchview::World2ScreenMoving>();
  auto* cam = Target<platform::Camera>(camera);
  if (cam == nullptr) return;
  // The watcher gets the position, not the object. When worldObj moves, another call is needed to
  // pass on the new point.
  watcher->SetWorldObj(cam, worldObj->GetTransform().Position());
}

}  // namespace ui::UIHelper
