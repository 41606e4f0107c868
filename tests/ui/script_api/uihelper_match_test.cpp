// UIHelper's match family called from a real VM: the callbacks the scripts register on the match
// view host, the player-name handshake, the headless run, the 3D stage switches and the
// orientation doors.
#include <gtest/gtest.h>

#include <optional>

#include "app/script/ScriptApi.h"
#include "match_engine/facade/EngineMatchMgr.h"
#include "match_view/EmptyEngineObj.h"
#include "match_view/EnginNodeAnimControl.h"
#include "match_view/grounds/FingerTouchGestures.h"
#include "match_view/grounds/GroundLoader.h"
#include "match_view/grounds/MovingCamera.h"
#include "match_view/grounds/World2ScreenMoving.h"
#include "platform_api/render/Camera.h"
#include "platform_api/render/RenderTexture.h"
#include "platform_api/ui/RawImage.h"
#include "platform_api/anim/Animator.h"
#include "platform_api/script/ScriptVm.h"
#include "tests/common/LuaStackGuard.h"
#include "tests/match_view/match_view_fixture.h"
#include "tests/platform_api/script/ScriptTestSupport.h"
#include "ui/InstallUiToolkit.h"
#include "ui/script_api/UIHelperMatch.h"

namespace ui {
namespace {

using matchview::EngineStart;
using platform::SceneObject;

// Fixture that joins the match view world to a live script VM. gtest builds a new instance for
// each test, so script globals and registered closures start empty each time, while static
// switches such as USE_3D or NeedUpdate outlive a test and have to be put back by the test that
// changes them.
class UIHelperMatchTest : public matchview::test::MatchViewWorld {
 protected:
  // The toolkit, the native modules and the script API go in before the VM starts. The `calls`
  // table is a script global because closures registered by one chunk append to it and a later
  // chunk reads it.
  UIHelperMatchTest() {
    InstallUiToolkit();
    vm.OpenNativeModules();
    app::BindScriptApi(vm);
    vm.Start();
    vm.SetErrorSink([this](const std::string& s) { errors.push_back(s); });
    stack.emplace(vm);
    Run("calls = {}");
  }
  // lua_setglobal pops the value that Push left, so the helper leaves the stack as it found it.
  void Global(const char* name, SceneObject* o) {
    platform::script::Stack<SceneObject*>::Push(vm.State(), o);
    lua_setglobal(vm.State(), name);
  }
  void GlobalText(const char* name, const std::string& text) {
    platform::script::Stack<std::string>::Push(vm.State(), text);
    lua_setglobal(vm.State(), name);
  }
  // Counts only lines of the plain Log kind whose whole text is equal; each match adds 1 through
  // the bool result.
  int ConsoleCount(const std::string& text) const {
    int n = 0;
    for (const auto& l : m_console.lines) n += l.text == text && l.kind == platform::LogKind::Log;
    return n;
  }
  // Runs one chunk and hands back its result as text: a nil result reads "nil", and a failed chunk
  // reads as text starting with "error:". Callers that ignore the result learn of a failure only
  // through later checks.
  std::string Run(const std::string& chunk) { return script_test::RunChunk(vm.State(), chunk); }
  // The script's record of its callbacks, one line each, then emptied.
  std::string Calls() { return Run("local s = table.concat(calls, '|') calls = {} return s"); }
  // A notification of `type` for team 1 through the match's channel.
  void Inject(EngineStart& host, int iType) {
    // The type comes in as a plain number so a test can compare it with what the script callback
    // receives: 35 here appears as "event 35 1", where the 1 is the team set in the arguments.
    const auto type = static_cast<Tobra::EventType>(iType);
    auto args = std::make_shared<Tobra::EventArgs>(Tobra::TeamEnum{1});
    args->type = type;
    host.GetStadium()->GetMatch().channel.Notify(type, args);
  }

  platform::ScriptVm vm;
  std::vector<std::string> errors;
  // Optional because the guard takes the VM and is built only after the VM has been set up in the
  // constructor body. Declared after `vm`, it is destroyed before it.
  std::optional<testing_support::LuaStackGuard> stack;
};

TEST_F(UIHelperMatchTest, RegisteredCallbacksReachTheScriptAndClearingKeepsOnlyThePenalty) {
  EngineStart* host = MakeHost();
  const std::string league = Tobra::test::SampleMatch("league-match");
  host->SetMatchInfo(&league);
  Global("view", &host->GetObject());
  Run(R"(
    local function add(s) calls[#calls + 1] = s end
    UIHelper.RegisterEngineEvent(view, function(t, json, team) add("event " .. t .. " " .. team) end)
    UIHelper.RegisterTimeUpdate(view, function(t) add("time " .. t) end)
    UIHelper.RegisterScoreUpdate(view, function(a, b) add("score " .. a .. "-" .. b) end)
    UIHelper.RegisterPenaltyScoreUpdate(view, function(json) add("penalty " .. json) end))");
  auto& registry = Tobra::EngineMatchMgr::Instance();
  // One notification produces two records: the score callback runs first, then the event callback.
  // No goal has been played, hence "score 0-0".
  Inject(*host, 35);  // the score read-out type
  // 12.5 is exact in binary, so the float reaches the script and prints without stray digits.
  registry.DispathTimeUpdate(12.5f);
  registry.DispathPenaltyScoreUpdate("{}");
  EXPECT_EQ(Calls(), "score 0-0|event 35 1|time 12.5|penalty {}");

  // Registering again replaces the earlier closure.
  Run("UIHelper.RegisterTimeUpdate(view, function(t) calls[#calls + 1] = 'again' end)");
  // The earlier Calls() emptied the record, so a lone "again" proves that the first closure is no
  // longer called.
  registry.DispathTimeUpdate(1);
  EXPECT_EQ(Calls(), "again");

  // After this call the event, time and score callbacks are gone, but the penalty one is kept. The
  // four dispatches below therefore leave a single record.
  Run("UIHelper.ClearMatchEvents()");
  Inject(*host, 35);  // the score read-out type
  registry.DispathTimeUpdate(13);
  registry.DispathScoreUpdate(1, 0);
  registry.DispathPenaltyScoreUpdate("{}");
  EXPECT_EQ(Calls(), "penalty {}");
  EXPECT_TRUE(errors.empty());
}

// The script does not return the name. The host calls the registered function with an id, the
// function stores its answer through SetTempPlayerName, and the query then reads that stored name.
TEST_F(UIHelperMatchTest, ThePlayerNameHandshake) {
  EngineStart* host = MakeHost();
  Global("view", &host->GetObject());
  // The text "nil" in the table marks a player answered with a real nil. A true nil could not be
  // told apart from a missing key, which is the p9 case where the function gives no answer at all.
  Run(R"(
    names = {p1 = "Lee", p2 = "nil"}
    UIHelper.RegistGetPlayerNameCb(view, function(id)
      local n = names[id]
      if n == "nil" then UIHelper.SetTempPlayerName(nil) elseif n then UIHelper.SetTempPlayerName(n) end
    end))");
  EXPECT_EQ(host->QueryPlayerName("p1"), "Lee");
  // An answer of nil reads back as a single space, not as an empty text.
  EXPECT_EQ(host->QueryPlayerName("p2"), " ");
  // Asking for p1 again puts "Lee" back in the store after the nil answer, which is what the p9
  // query below then finds.
  EXPECT_EQ(host->QueryPlayerName("p1"), "Lee");
  EXPECT_EQ(host->QueryPlayerName("p9"), "Lee");  // no answer: the stored name
  // A dead function is not called; the closure still answers the stored name.
  Run("UIHelper.SetTempPlayerName('Kept')");
  // p2 is the telling id: had the function still run, it would have stored nil and the query would
  // give a space instead of "Kept".
  vm.Close();
  EXPECT_EQ(host->QueryPlayerName("p2"), "Kept");
}

// The callbacks append to a local table that the same chunk returns, so a callback arriving after
// the door returned would be absent from the result.
TEST_F(UIHelperMatchTest, TheHeadlessRunCallsFourTimesInOrderBeforeItReturns) {
  SceneObject* runner = m_w.World().CreateObject("Runner");
  runner->AddComponent<matchview::EmptyEngineObj>();
  Global("runner", runner);
  GlobalText("league", Tobra::test::SampleMatch("league-match"));
  const std::string got = Run(R"(
    local out = {}
    UIHelper.SetEngineDataToEngineEmpty(runner, league,
      function(json) out[#out + 1] = "events"; eventsJson = json end,
      function(json) out[#out + 1] = "statistics" end,
      function(t, json, team) out[#out + 1] = t .. "/" .. team end)
    return table.concat(out, " "))");
  EXPECT_EQ(got, "events statistics 36/1 36/2");
  // The same description is computed natively and skipped to its end. Comparing the event texts
  // relies on the engine giving equal output for equal input.
  auto reference = Tobra::test::Compute(Tobra::test::SampleMatch("league-match"));
  reference->Skip();
  EXPECT_EQ(Run("return eventsJson"), reference->GetEvents().value());

  // One counter serves all three callbacks in both calls, so "0" means that neither a nil
  // description nor a nil object reaches any of them.
  EXPECT_EQ(Run(R"(
    local n = 0
    local f = function() n = n + 1 end
    UIHelper.SetEngineDataToEngineEmpty(runner, nil, f, f, f)
    UIHelper.SetEngineDataToEngineEmpty(nil, league, f, f, f)
    return n)"),
            "0");
  // A description the engine rejects is a script error of the door.
  const std::string bad =
      Run("UIHelper.SetEngineDataToEngineEmpty(runner, '[{\"ri\":0}]') return 1");
  // rfind with position 0 can match only at the start, so this is a prefix test. Without a script
  // error the chunk would return "1".
  EXPECT_EQ(bad.rfind("error:", 0), 0u) << bad;
}

TEST_F(UIHelperMatchTest, HostDoorsWithoutAHostAreNeutralAndThreeOfThemSaySo) {
  SceneObject* bare = m_w.World().CreateObject("Bare");
  Global("bare", bare);
  EXPECT_EQ(Run("return UIHelper.GetTextDesc(bare, 101, {'a', 'b'})"), " ");
  EXPECT_EQ(Run("return UIHelper.GetTextDesc(nil, 101, {})"), " ");
  EXPECT_EQ(Run("return UIHelper.GetCurrentStatus(bare)"), "nil");
  // Emptying the console here lets both counts below start from zero.
  m_console.Clear();
  Run(R"(
    UIHelper.StartEngine(bare) UIHelper.StopEngine(bare) UIHelper.SkipEngineMatch(bare)
    UIHelper.RegisterTimeUpdate(bare, print) UIHelper.SetMatchInfoEngine(bare, 'x'))");
  // These five doors do nothing on an object without a host and write no message.
  EXPECT_EQ(ConsoleCount("Engine is Null"), 0);
  Run(R"(
    UIHelper.ForceShowEntitiesHide(bare)
    UIHelper.RegisterEngineEvent(bare, print)
    UIHelper.RegistGetPlayerNameCb(nil, print))");
  // One message from each of the three doors, whether the object lacks a host or is nil.
  EXPECT_EQ(ConsoleCount("Engine is Null"), 3);
}

TEST_F(UIHelperMatchTest, StartEngineEnablesTheHostAndTextsAndKitsArriveUnchanged) {
  EngineStart* host = MakeHost();
  Global("view", &host->GetObject());
  // Disabled first, so that the enabled state checked below can only come from the script calls.
  host->SetEnabled(false);
  GlobalText("league", Tobra::test::SampleMatch("league-match"));
  Run("UIHelper.SetMatchInfoEngine(view, league) UIHelper.StartEngine(view)");
  EXPECT_TRUE(host->IsEnabled());
  EXPECT_TRUE(host->IsStarted());
  // The arguments are placed by index, not in the order given: the second, "Kim", opens the
  // sentence and the first, "Lee", follows.
  EXPECT_EQ(Run("return UIHelper.GetTextDesc(view, 101, {'Lee', 'Kim', 'wide'})"),
            "Kim passes to Lee, wide");
  // Four texts for each club, in the order ClubId, Tag, ClothId, GK. The leading zeros would be
  // lost if a value passed through a number on its way, so "03" must come back as "03".
  Run("UIHelper.SetMatchTeamInFo(view, '7', '05', '06', '03', '8', '07', '08', '04')");
  EXPECT_EQ(host->TEAM_CLUB1.ClubId, "7");
  EXPECT_EQ(host->TEAM_CLUB1.GK, "03");
  EXPECT_EQ(host->TEAM_CLUB2.Tag, "07");
  EXPECT_EQ(host->TEAM_CLUB2.ClothId, "08");
}

TEST_F(UIHelperMatchTest, TheStageSwitchesAndTheStageNode) {
  Run("UIHelper.Set3DUseValue(true) UIHelper.Set3DSwich(true)");
  EXPECT_TRUE(EngineStart::USE_3D);
  EXPECT_TRUE(app::ViewStatics::Swich3D);
  EXPECT_EQ(Run("return UIHelper.Open3DMatchObj()"), "nil");  // no node
  SceneObject* node = m_w.World().CreateObject("3DEngineNode");
  EXPECT_EQ(Run("return UIHelper.Open3DMatchObj()"), "nil");  // no child
  SceneObject* stage = m_w.World().CreateObject("3DEngine", node);
  // Hidden beforehand, so the active state below shows that opening the stage switches it on as
  // well as returning it.
  stage->SetActive(false);
  EXPECT_EQ(Run("local o = UIHelper.Open3DMatchObj() return o.name"), "3DEngine");
  EXPECT_TRUE(stage->ActiveSelf());
  Run("UIHelper.Close3DMatchObj()");
  EXPECT_FALSE(stage->ActiveSelf());
  // The stage camera's render target on a panel.
  SceneObject* panel = m_w.World().CreateObject("Panel");
  auto* raw = panel->AddComponent<platform::RawImage>();
  SceneObject* camObj = m_w.World().CreateObject("StageCamera");
  auto* cam = camObj->AddComponent<platform::Camera>();
  cam->targetTexture = std::make_shared<platform::RenderTexture>(4, 4);
  Global("panel", panel);
  Global("stagecam", camObj);
  // Neither call may set a texture: the first names a source without a camera, the second has no
  // panel.
  Run("UIHelper.Set3DPanelTexture(panel, panel) UIHelper.Set3DPanelTexture(nil, stagecam)");
  EXPECT_EQ(raw->GetTexture(), nullptr);
  Run("UIHelper.Set3DPanelTexture(panel, stagecam)");
  EXPECT_EQ(raw->GetTexture(), cam->targetTexture);
  // This also puts the static USE_3D back to false for later tests, as the last line does for the
  // other switch.
  Run("UIHelper.Unload3DMatch()");  // no scene loader: only the switch
  EXPECT_FALSE(EngineStart::USE_3D);
  Run("UIHelper.Set3DSwich(false)");
}

TEST_F(UIHelperMatchTest, OrientationDoorsNeedTheAnimationControlForTheViewTurn) {
  EngineStart* host = MakeHost();
  SceneObject& view = host->GetObject();
  Global("view", &view);
  Run("UIHelper.EngineViewH2V(view)");  // no animation control: nothing
  auto* animator = view.AddComponent<platform::Animator>();
  view.AddComponent<matchview::EnginNodeAnimControl>();
  Run("UIHelper.EngineViewH2V(view) UIHelper.EngineViewV2H(view)");
  const auto& log = animator->CallLog();
  // Guards the index arithmetic below. Only the last two calls are compared, so earlier entries in
  // the animator's log do not matter.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2].name, "H2V");
  EXPECT_EQ(log.back().name, "V2H");
  Run("UIHelper.PlayerH2V(view) UIHelper.PlayerV2H(nil)");
}

TEST_F(UIHelperMatchTest, DayAndNightGroundsShowTheirOwnAndStopTheClockChecks) {
  using matchview::GroundLoader;
  // NeedUpdate is static, so the test sets its own starting value. A request that finds no ground
  // must leave it true.
  GroundLoader::NeedUpdate = true;
  EXPECT_EQ(Run("return UIHelper.LightGround()"), "nil");  // nothing loaded
  EXPECT_TRUE(GroundLoader::NeedUpdate);
  // Only the day grounds are loaded, hidden as the loader leaves them.
  SceneObject* dayParent = m_w.World().CreateObject("GroundParent");
  SceneObject* day = m_w.World().CreateObject("ground", dayParent);
  SceneObject* dayCamera = m_w.World().CreateObject("Main Camera", day);
  // The ground and its camera child are hidden separately, so LightGround has to activate both for
  // the checks below to hold.
  day->SetActive(false);
  dayCamera->SetActive(false);
  EXPECT_EQ(Run("return UIHelper.LightGround().name"), "ground");
  EXPECT_TRUE(day->ActiveSelf());
  EXPECT_TRUE(dayCamera->ActiveSelf());
  EXPECT_FALSE(GroundLoader::NeedUpdate);
  EXPECT_EQ(Run("return UIHelper.NightGround()"), "nil");  // no night grounds: day stays
  EXPECT_FALSE(day->ActiveSelf());
  EXPECT_FALSE(GroundLoader::NeedUpdate);
  // LightGround runs first so that CloseGround has a visible ground to hide and a false NeedUpdate
  // to turn back to true.
  Run("UIHelper.LightGround() UIHelper.CloseGround()");
  EXPECT_FALSE(day->ActiveSelf());
  EXPECT_TRUE(GroundLoader::NeedUpdate);
  // With both: night shows its own and hides the day grounds.
  SceneObject* nightParent = m_w.World().CreateObject("GroundNightParent");
  SceneObject* night = m_w.World().CreateObject("groundNight", nightParent);
  night->SetActive(false);
  Run("UIHelper.LightGround()");
  EXPECT_EQ(Run("return UIHelper.NightGround().name"), "groundNight");
  EXPECT_TRUE(night->ActiveSelf());
  EXPECT_FALSE(day->ActiveSelf());
  // Written directly, because the script getter only has to report the static value.
  GroundLoader::GroundState = 2;
  EXPECT_EQ(Run("return UIHelper.GetGroundState()"), "2");
  // Resets the statics that this test changed.
  GroundLoader::GroundState = 0;
  GroundLoader::NeedUpdate = true;
}

TEST_F(UIHelperMatchTest, CameraMovesCallBackOnceAndTapsNameTheBuilding) {
  SceneObject* cam = m_w.World().CreateObject("Main Camera");
  auto* moving = cam->AddComponent<matchview::MovingCamera>();
  moving->Speed = 0.5f;
  auto* gestures = cam->AddComponent<matchview::FingerTouchGestures>();
  Global("cam", cam);
  Run(R"(
    UIHelper.SetCameraMovingValue(cam, {x = 1, y = 2, z = 3}, {x = 0, y = 90, z = 0},
      function() calls[#calls + 1] = "arrived" end)
    UIHelper.RegisterBuildingTapCallback(cam, function(name) calls[#calls + 1] = "tap " .. name end))");
  EXPECT_EQ(moving->targetPos, (platform::Vector3{1, 2, 3}));
  EXPECT_EQ(moving->targetRotation, (platform::Vector3{0, 90, 0}));
  Frames(60);
  EXPECT_EQ(Calls(), "arrived");
  // Further frames after the arrival must not call the callback a second time.
  Frames(30);
  EXPECT_EQ(Calls(), "");
  ASSERT_TRUE(gestures->OnTapCb);
  // The stored callback is invoked directly, so this covers the script binding and not the
  // recognition of a touch.
  gestures->OnTapCb("Stadium");
  EXPECT_EQ(Calls(), "tap Stadium");
  // A stopped move drops its callback.
  Run("UIHelper.SetCameraMovingValue(cam, {x = 5, y = 5, z = 5}, {}, "
      "function() calls[#calls + 1] = 'late' end) UIHelper.StopCameraMoving(cam)");
  // As many frames as the first move was given to arrive, so silence here means the callback was
  // dropped.
  Frames(60);
  EXPECT_EQ(Calls(), "");
}

TEST_F(UIHelperMatchTest, AWatchedWorldObjectNeedsACameraButTheWatcherStays) {
  SceneObject* label = m_w.World().CreateObject("Label");
  SceneObject* noCamera = m_w.World().CreateObject("NotACamera");
  SceneObject* target = m_w.World().CreateObject("Target");
  target->GetTransform().SetPosition({4, 0, 2});
  Global("label", label);
  Global("nocam", noCamera);
  Global("target", target);
  // Without a target the door stops before it adds a watcher to the label.
  Run("UIHelper.SetUIWatchWorldObj(label, nocam, nil)");
  EXPECT_EQ(label->GetComponent<matchview::World2ScreenMoving>(), nullptr);
  // With a target the watcher is added even though the object given has no camera; its camera
  // reference just stays empty.
  Run("UIHelper.SetUIWatchWorldObj(label, nocam, target)");
  auto* watcher = label->GetComponent<matchview::World2ScreenMoving>();
  ASSERT_NE(watcher, nullptr);
  EXPECT_FALSE(watcher->watchCamera);
  SceneObject* camObj = m_w.World().CreateObject("WatchCamera");
  auto* camera = camObj->AddComponent<platform::Camera>();
  Global("camobj", camObj);
  Run("UIHelper.SetUIWatchWorldObj(label, camobj, target)");
  // The second call reuses the watcher already on the label and fills in its camera, so repeated
  // calls do not stack components.
  EXPECT_EQ(label->GetComponent<matchview::World2ScreenMoving>(), watcher);
  EXPECT_EQ(watcher->watchCamera.Get(), camera);
  EXPECT_EQ(watcher->TargetWorldPos, (platform::Vector3{4, 0, 2}));
}

}  // namespace
}  // namespace ui
