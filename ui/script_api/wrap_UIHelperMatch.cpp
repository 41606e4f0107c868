// UIHelper, match family: the match view host, its callbacks, the headless runner, the 3D stage,
// the orientation of the 2D view, the club grounds and world-anchored UI.
#include "platform_api/script/ScriptMath.h"
#include "platform_api/script/ScriptVm.h"
#include "ui/script_api/ScriptApi.h"
#include "ui/script_api/UIHelperMatch.h"

namespace ui {
namespace {

namespace H = UIHelper;
using platform::script::Fn;

// The strings are the interface to the scripts and match the C++ names letter for letter,
// including the unusual spellings Set3DSwich, SetMatchTeamInFo and RegistGetPlayerNameCb.
// Correcting one on the C++ side alone is harmless to scripts as long as the string stays;
// changing the string breaks every script that uses it. Row order has no meaning except that the
// null pair comes last. The array and its literals last for the whole program, so the pointers in
// it stay valid after binding.
const luaL_Reg kMatch[] = {
    {"SetMatchInfoEngine", Fn<&H::SetMatchInfoEngine>},
    {"SetMatchFlowInfoEngine", Fn<&H::SetMatchFlowInfoEngine>},
    {"StartEngine", Fn<&H::StartEngine>},
    {"StopEngine", Fn<&H::StopEngine>},
    {"CloseEngine", Fn<&H::CloseEngine>},
    {"SkipEngineMatch", Fn<&H::SkipEngineMatch>},
    {"SetMatchTimeEngine", Fn<&H::SetMatchTimeEngine>},
    {"GetCurrentStatus", Fn<&H::GetCurrentStatus>},
    {"GetTextDesc", Fn<&H::GetTextDesc>},
    {"SetMatchTeamInFo", Fn<&H::SetMatchTeamInFo>},
    {"ShowTacticsEffect", Fn<&H::ShowTacticsEffect>},
    {"SetGuideState", Fn<&H::SetGuideState>},
    {"ForceShowEntitiesHide", Fn<&H::ForceShowEntitiesHide>},
    {"RegisterEngineEvent", Fn<&H::RegisterEngineEvent>},
    {"RegisterTimeUpdate", Fn<&H::RegisterTimeUpdate>},
    {"RegisterScoreUpdate", Fn<&H::RegisterScoreUpdate>},
    {"RegisterPenaltyScoreUpdate", Fn<&H::RegisterPenaltyScoreUpdate>},
    {"RegistGetPlayerNameCb", Fn<&H::RegistGetPlayerNameCb>},
    {"SetTempPlayerName", Fn<&H::SetTempPlayerName>},
    {"ClearMatchEvents", Fn<&H::ClearMatchEvents>},
    {"GetMatchAllText", Fn<&H::GetMatchAllText>},
    {"GetEngineMatchTextList", Fn<&H::GetEngineMatchTextList>},
    {"GetMatchAllEvent", Fn<&H::GetMatchAllEvent>},
    {"GetEngineMatchEventList", Fn<&H::GetEngineMatchEventList>},
    {"SetEngineDataToEngineEmpty", Fn<&H::SetEngineDataToEngineEmpty>},
    {"Set3DUseValue", Fn<&H::Set3DUseValue>},
    {"Set3DSwich", Fn<&H::Set3DSwich>},
    {"Open3DMatchObj", Fn<&H::Open3DMatchObj>},
    {"Close3DMatchObj", Fn<&H::Close3DMatchObj>},
    {"Set3DPanelTexture", Fn<&H::Set3DPanelTexture>},
    {"Unload3DMatch", Fn<&H::Unload3DMatch>},
    {"EngineViewH2V", Fn<&H::EngineViewH2V>},
    {"EngineViewV2H", Fn<&H::EngineViewV2H>},
    {"PlayerH2V", Fn<&H::PlayerH2V>},
    {"PlayerV2H", Fn<&H::PlayerV2H>},
    {"LightGround", Fn<&H::LightGround>},
    {"NightGround", Fn<&H::NightGround>},
    {"CloseGround", Fn<&H::CloseGround>},
    {"GetGroundState", Fn<&H::GetGroundState>},
    {"RegisterBuildingTapCallback", Fn<&H::RegisterBuildingTapCallback>},
    {"SetCameraMovingValue", Fn<&H::SetCameraMovingValue>},
    {"StopCameraMoving", Fn<&H::StopCameraMoving>},
    {"SetUIWatchWorldObj", Fn<&H::SetUIWatchWorldObj>},
    {nullptr, nullptr},
};

}  // namespace

// Called from BindUIHelper once the frame is in place. The match family needs no class, enum or
// static value of its own, so one RegisterStatic call is the whole binding.
void BindUIHelperMatch(platform::ScriptVm& vm) { vm.RegisterStatic("UIHelper", kMatch); }

}  // namespace ui
