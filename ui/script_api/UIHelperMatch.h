// UIHelper, match family: the doors through which the scripts drive the match view host
// (EngineStart), the headless runner, the 3D stage switches, the view orientation, the club
// grounds and world-anchored UI objects. Every door finds its component on the object passed and
// hands the arguments on; a script function becomes a closure that calls it only while it is
// alive. A missing object or component does nothing and answers the neutral value.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform_api/math/Vector.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/script/ScriptCore.h"

namespace ui::UIHelper {

// --- the match view host ---
void SetMatchInfoEngine(platform::SceneObject* kObj, const std::optional<std::string>& info);
void SetMatchFlowInfoEngine(platform::SceneObject* kObj, const std::optional<std::string>& info);
// Enables the host component, then starts the stadium.
void StartEngine(platform::SceneObject* kObj);
void StopEngine(platform::SceneObject* kObj);
void CloseEngine(platform::SceneObject* kObj);
void SkipEngineMatch(platform::SceneObject* kObj);
void SetMatchTimeEngine(platform::SceneObject* kObj, float time);
std::optional<std::string> GetCurrentStatus(platform::SceneObject* kObj);
// The match text `ID` with {1}, {2}, ... filled from `name`; " " without a host.
std::string GetTextDesc(platform::SceneObject* kObj, int ID, const std::vector<std::string>& name);
void SetMatchTeamInFo(platform::SceneObject* kObj, const std::string& team1Club,
                      const std::string& team1Tag, const std::string& team1ClothId,
                      const std::string& gk1, const std::string& team2Club,
                      const std::string& team2Tag, const std::string& team2ClothId,
                      const std::string& gk2);
void ShowTacticsEffect(platform::SceneObject* kObj, int type, int team);
void SetGuideState(platform::SceneObject* kObj);
// Logs "Engine is Null" without a host.
void ForceShowEntitiesHide(platform::SceneObject* kObj);

// --- script callbacks (registering again replaces the earlier closure) ---
// Logs "Engine is Null" without a host.
void RegisterEngineEvent(platform::SceneObject* kObj, const platform::ScriptFunction& func);
void RegisterTimeUpdate(platform::SceneObject* kObj, const platform::ScriptFunction& func);
void RegisterScoreUpdate(platform::SceneObject* kObj, const platform::ScriptFunction& func);
void RegisterPenaltyScoreUpdate(platform::SceneObject* kObj, const platform::ScriptFunction& func);
// The player-name closure calls the function with the player id and answers
// EngineStart::TEMP_PLAYERNAME afterwards (also for a dead function). Logs "Engine is Null"
// without a host.
void RegistGetPlayerNameCb(platform::SceneObject* kObj, const platform::ScriptFunction& func);
// Stores the name the player-name closure answers; nil stores " ".
void SetTempPlayerName(const std::optional<std::string>& name);
// Drops the registry's match-event, clock and score callbacks; the penalty callback stays.
void ClearMatchEvents();
void GetMatchAllText(platform::SceneObject* kObj, const platform::ScriptFunction& func);
void GetEngineMatchTextList(platform::SceneObject* kObj, const platform::ScriptFunction& func);
void GetMatchAllEvent(platform::SceneObject* kObj, const platform::ScriptFunction& func);
void GetEngineMatchEventList(platform::SceneObject* kObj, const platform::ScriptFunction& func);

// --- headless run: events, statistics, then (36, formation, 1) and (36, formation, 2), all
// before it returns ---
void SetEngineDataToEngineEmpty(platform::SceneObject* kObj, const std::optional<std::string>& info,
                                const platform::ScriptFunction& LuaFunc1,
                                const platform::ScriptFunction& LuaFunc2,
                                const platform::ScriptFunction& LuaFunc3);

// --- the 3D stage ---
void Set3DUseValue(bool value);
void Set3DSwich(bool swich);
// Shows "3DEngineNode"/"3DEngine" and answers that child; none when either is missing.
platform::SceneObject* Open3DMatchObj();
void Close3DMatchObj();
// The raw image of kObj shows the render target of the camera on kCamera.
void Set3DPanelTexture(platform::SceneObject* kObj, platform::SceneObject* kCamera);
void Unload3DMatch();

// --- orientation of the 2D view ---
void EngineViewH2V(platform::SceneObject* kObj);
void EngineViewV2H(platform::SceneObject* kObj);
void PlayerH2V(platform::SceneObject* kObj);
void PlayerV2H(platform::SceneObject* kObj);

// --- club grounds ---
// Shows the day grounds ("GroundParent/ground" and its "Main Camera"), hides the night ones and
// stops the loader's clock checks when the day grounds exist; answers them or none.
platform::SceneObject* LightGround();
// The mirror for the night grounds ("GroundNightParent/groundNight").
platform::SceneObject* NightGround();
// Hides both grounds; the loader checks the clock again.
void CloseGround();
// 0 no grounds, 1 day, 2 night.
int GetGroundState();
void RegisterBuildingTapCallback(platform::SceneObject* kObj, const platform::ScriptFunction& func);
// Flies the camera of kObj to pos and the Euler angles rotation; func runs once at the end.
void SetCameraMovingValue(platform::SceneObject* kObj, platform::Vector3 pos,
                          platform::Vector3 rotation, const platform::ScriptFunction& func);
void StopCameraMoving(platform::SceneObject* kObj);

// --- world-anchored UI: keeps kObj over worldObj as the camera of `camera` sees it ---
void SetUIWatchWorldObj(platform::SceneObject* kObj, platform::SceneObject* camera,
                        platform::SceneObject* worldObj);

}  // namespace ui::UIHelper
