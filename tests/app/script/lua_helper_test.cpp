// LuaHelper as scripts call it: script files and conversions, messages and the scene transition
// request, resources and tables, audio, language texts, the network managers and the 2D drawers,
// each with what it answers while the manager it reaches is missing.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/audio/AudioManager.h"
#include "app/core/NetworkServices.h"
#include "app/core/NotiConst.h"
#include "app/core/ScreenDrawers.h"
#include "app/script/LuaHelper.h"
#include "tests/app/script/LuaHelperFixture.h"
#include "tests/app/script/ScriptHostFixture.h"
#include "app/startup/GameMain.h"
#include "app/transition/SceneTransition.h"
#include "app/windows/CreateWndData.h"
#include "platform_api/env/Random.h"
#include "platform_api/env/UrlOpener.h"
#include "platform_api/render/ImmediateLines.h"

// Stand-ins for the network subsystem's managers, registered under the same names.
namespace fake {

// Calls LuaHelper's functions outside the scene tree from script chunks and checks what they
// answer without their manager and what they do once it is there. The fakes in this namespace keep
// calls or drawers in lists, and a Receiver collects the messages sent through the command
// controller. Audio requests are read from static records, and the test that fills them puts the
// play record and the current id back at its end. DoFile() needs a running script manager, so its
// test uses the script host fixture, while the others run on LuaHelperTest.
class NetworkManager : public platform::Component, public app::IHttpRequestManager {
 public:
  void DoPost(const std::string& strUrl, const std::string& strBody,
              const platform::ScriptValue& kCb) override {
    // The callback is kept as text, "function" for a function and "nil" when the script gave none,
    // and is not called.
    calls.push_back("post " + strUrl + " " + strBody + " " + kCb.ToText());
  }
  void DoPostNeedEncry(const std::string& strUrl, const std::string& strBody,
                       const platform::ScriptValue& kCb) override {
    calls.push_back("encry " + strUrl + " " + strBody + " " + kCb.ToText());
  }
  void RestHandler() override { calls.push_back("reset"); }
  std::vector<std::string> calls;
};

// Needs no behaviour, since the test only compares its instance id.
class GSNetManager : public platform::Component {};

// The screen drawer: keeps the list, draws it when asked.
class ScreenDrawer : public platform::Component, public app::IScreenDrawer {
 public:
  void AddDrawer(std::shared_ptr<app::IDrawer> d) override { list.push_back(std::move(d)); }
  // Compares by pointer and ignores a drawer that is not in the list, so removing the same one
  // twice does no harm.
  void RemoveDrawer(const std::shared_ptr<app::IDrawer>& d) override {
    auto it = std::find(list.begin(), list.end(), d);
    if (it != list.end()) list.erase(it);
  }
  std::vector<std::shared_ptr<app::IDrawer>> list;

 protected:
  // Makes this component the instance that LuaHelper's drawer calls find; until then they raise an
  // error.
  void OnCreate() override { SetInstance(this); }
};

}  // namespace fake

namespace app::test {
namespace {

// Keeps copies, so a test can look at name and body after the message itself is gone. The two
// lists grow together: names[i] and bodies[i] belong to the same message.
class Receiver : public ICommand {
 public:
  void OnMessage(IMessage& message) override {
    names.push_back(message.Name());
    bodies.push_back(message.Body());
  }
  std::vector<std::string> names;
  std::vector<std::any> bodies;
};

TEST_F(LuaHelperTest, ScriptFilesConversionsAndTypes) {
  m_w.Tmp().Write("lua/Util/Strings.lua", "return 'module text'");
  // A decoy: 'Util/Strings.lua' has to find the module itself, and adding the suffix a second time
  // would read this file instead.
  m_w.Tmp().Write("lua/Util/Strings.lua.lua", "a file with a doubled suffix");
  vm.SetSearchPaths({m_w.Tmp() / "lua/?.lua"});
  std::vector<std::string> opened;
  // Takes the place of the real opener, so the test opens no browser and can compare the addresses
  // asked for.
  platform::UrlOpener::Of(m_w.World()).SetBackend([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  // A path with '..' gives nil although a file exists there. Strings cross into bytes as UTF-8, so
  // '球' counts 3. The single byte 255 is not valid UTF-8 and comes back as the replacement
  // character U+FFFD, the bytes 239, 191, 189.
  RunCases({
      {"return LuaHelper.LoadAsString('Util/Strings')", "return 'module text'"},
      {"return LuaHelper.LoadAsString('Util/Strings.lua')", "return 'module text'"},
      {"return LuaHelper.LoadAsString('Util/None.lua')", "nil"},
      {"return LuaHelper.LoadAsString('../lua/Util/Strings')", "nil"},
      {"return LuaHelper.GetType('LuaManager') == LuaManager", "true"},
      {"return LuaHelper.GetType('SceneObject') == SceneObject", "true"},
      {"return LuaHelper.GetType('NoSuchClass')", "nil"},
      {"return LuaHelper.ConvertBytesToString(LuaHelper.ConvertStringToBytes('球队 ok'))",
       "球队 ok"},
      {"return #LuaHelper.ConvertStringToBytes('球')", "3"},
      {"return LuaHelper.ConvertBytesToString('a\\255b') == 'a\\239\\191\\189b'", "true"},
      // Without a script manager there is nothing to run the file.
      {"return LuaHelper.DoFile('Anything')", "nil"},
      {"LuaHelper.OpenURL('https://club.example/news') return 1", "1"},
      // Without a main component the release does nothing.
      {"LuaHelper.ReleaseMemory() return 1", "1"},
  });
  EXPECT_EQ(opened, (std::vector<std::string>{"https://club.example/news"}));

  // This static outlives the test. It is read before GameMain is added and written back right
  // after, so nothing the component sets in it can stay.
  const ResourceLoadLocation savedLoadType = ResourceManager::m_gameLoadType;
  GameMain* main = m_w.Root()->AddComponent<GameMain>();
  ResourceManager::m_gameLoadType = savedLoadType;
  // A value other than zero, and no frame is run before the check, so a 0 below can only come from
  // ReleaseMemory().
  main->clearInterval = 12.0f;
  Exec("LuaHelper.ReleaseMemory()");
  EXPECT_EQ(main->clearInterval, 0.0f);  // the idle release ran
}

// DoFile() runs files through the script manager, which LuaHelperTest does not have.
class LuaHelperHostTest : public ScriptHostTest {};

// Only the first result comes back: 'Values' returns two and gives 42. 'Quiet' returns nothing and
// gives nil, and its global quiet_ran proves that it ran all the same. A missing file also gives
// nil and does not stop Main().
TEST_F(LuaHelperHostTest, DoFileAnswersTheFirstResultOfTheScriptManagersRun) {
  WriteScript("Values", "return 42, 'second'");
  WriteScript("Quiet", "quiet_ran = true");
  WriteMain(
      "function Main()\n"
      "  note(tostring(LuaHelper.DoFile('Values')))\n"
      "  note(tostring(LuaHelper.DoFile('Quiet')) .. ' ' .. tostring(quiet_ran))\n"
      "  note(tostring(LuaHelper.DoFile('Missing')))\n"
      "end\n");
  AddManager();
  std::vector<std::string> notes;
  // Drops the frame number, since the frame in which Main() runs doesn't matter here: "3:42"
  // becomes "42".
  for (const std::string& s : RunFrames(4)) notes.push_back(s.substr(s.find(':') + 1));
  EXPECT_EQ(notes, (std::vector<std::string>{"42", "nil true", "nil"}));
}

TEST_F(LuaHelperTest, SendMessageCommandSendsOnlyANamedTable) {
  Receiver receiver;
  // "7" is registered because a numeric Name is sent as its text.
  AppFacade::Instance().Controller().RegisterCommands(receiver, {"Ping", "7"});
  RunCases({
      {"LuaHelper.SendMessageCommand({Body = 1}) return 1", "1"},
      {"LuaHelper.SendMessageCommand(nil) return 1", "1"},
      {"LuaHelper.SendMessageCommand({Name = 'Ping'}) return 1", "1"},
      {"LuaHelper.SendMessageCommand({Name = 'Ping', Body = {n = 3}}) return 1", "1"},
      {"LuaHelper.SendMessageCommand({Name = 7, Body = 'x'}) return 1", "1"},
      {"LuaHelper.SendMessageCommand(5)",
       "error: chunk:1: bad argument #1 to 'SendMessageCommand' (table expected, got number)"},
  });
  // Of the six calls three send: the table without a Name and nil are ignored, and the number 5
  // raises an error.
  ASSERT_EQ(receiver.names, (std::vector<std::string>{"Ping", "Ping", "7"}));
  // A table without Body sends an empty body, not a script nil wrapped in a value.
  EXPECT_FALSE(receiver.bodies[0].has_value());
  // Every Body that was given arrives as a ScriptValue, the plain string 'x' included.
  const auto* table = std::any_cast<platform::ScriptValue>(&receiver.bodies[1]);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->AsTable().Get("n").ToText(), "3");
  EXPECT_EQ(std::any_cast<platform::ScriptValue>(receiver.bodies[2]).ToText(), "x");
  // The controller knows the receiver by reference, so it must be taken out before this local
  // object goes away.
  AppFacade::Instance().Controller().RemoveCommands(receiver, {"Ping", "7"});
}

// SceneTransition() creates no window itself. It sends a request that carries a callback, and
// whoever creates the window calls it with the new object. The test plays that part and passes in
// a plain object, nothing, and a window with a transition.
TEST_F(LuaHelperTest, SceneTransitionRequestsALoadingWindowAndStartsItsTransition) {
  Receiver receiver;
  AppFacade::Instance().Controller().RegisterCommands(receiver, {NotiConst::CREATE_ROOT_WINDOW});
  Exec(
      "function prepare() end function finish() end function res() end "
      "LuaHelper.SceneTransition('Town', 'Loading/LoadingView', prepare, finish, res, true)");
  AppFacade::Instance().Controller().RemoveCommands(receiver, {NotiConst::CREATE_ROOT_WINDOW});
  ASSERT_EQ(receiver.names, (std::vector<std::string>{"CreateLoadingWindow"}));
  std::shared_ptr<CreateWndData> request = MessageBodyAs<CreateWndData>(receiver.bodies[0]);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->TemplateName, "Loading/LoadingView");
  // The loading view's path serves as both template and window name.
  EXPECT_EQ(request->WndName, "Loading/LoadingView");
  EXPECT_EQ(request->Type, WindowType::Window);
  EXPECT_EQ(request->Effect, WindowEffect::None);
  // The calls below would throw on an empty callback, so the test stops here if there is none.
  ASSERT_TRUE(request->Callback);

  // A window without a transition is left alone; one with a transition gets the request's data.
  platform::SceneObject* plain = m_w.World().CreateObject("Plain");
  request->Callback(plain);
  request->Callback(nullptr);
  platform::SceneObject* wnd = m_w.World().CreateObject("LoadingView");
  auto* transition = wnd->AddComponent<SceneTransitionImmediate>();
  // Hands over the scene name, the three functions and the final true, and starts the transition
  // within the call, without a frame in between.
  request->Callback(wnd);
  EXPECT_EQ(transition->SceneName, "Town");
  EXPECT_TRUE(transition->DontRemoveUIAttach);
  EXPECT_TRUE(transition->PrepareFunc.IsFunction());
  EXPECT_TRUE(transition->FinishFunc.IsFunction());
  EXPECT_TRUE(transition->ResLoadFunc.IsFunction());
  EXPECT_TRUE(transition->TransitionStarted());
}

// Scripts leave out the file extension, and LoadLocalTable() also adds the table folder. The
// answers for a missing item differ: a table gives an empty text, LoadText() and LoadTemplate()
// give nil, and a missing parent for a template that exists is an error.
TEST_F(LuaHelperTest, ResourcesAndTables) {
  Packaged("Tables/Common/items.txt", "id,name\n1,ball");
  Packaged("Localization/zh_cn.txt", "title==俱乐部");
  // The position is not zero, so the check after the cases shows that LoadTemplate() moves the
  // copy to its parent's origin.
  Packaged("Prefabs/Cards/Card.json",
           R"({"name": "Card", "position": [5, 6, 7], "children": [{"name": "Face"}]})");
  platform::SceneObject* parent = m_w.World().CreateObject("Holder");
  SetGlobal("holder", parent);
  RunCases({
      {"return LuaHelper.LoadLocalTable('items')", "id,name\n1,ball"},
      {"return LuaHelper.LoadLocalTable('none')", ""},
      {"return LuaHelper.LoadText('Localization/zh_cn')", "title==俱乐部"},
      {"return LuaHelper.LoadText('Localization/none')", "nil"},
      {"return LuaHelper.LoadTemplate('', holder)", "nil"},
      {"return LuaHelper.LoadTemplate('Prefabs/Cards/None', holder)", "nil"},
      // A text is no template.
      {"return LuaHelper.LoadTemplate('Localization/zh_cn', holder)", "nil"},
      {"local c = LuaHelper.LoadTemplate('Prefabs/Cards/Card', holder) "
       "return c.name .. ' ' .. LuaHelper.GetChildName(c, 0) .. ' ' .. "
       "LuaHelper.GetChildCount(holder)",
       "Card Face 1"},
      {"local c = LuaHelper.LoadTemplate('Prefabs/Cards/Card', nil) return c",
       "error: chunk:1: LoadTemplate: the parent object is missing"},
  });
  // One child in all: the failed loads, and the one refused for its missing parent, added nothing
  // to the holder.
  ASSERT_EQ(parent->ChildCount(), 1);
  EXPECT_EQ(parent->GetChild(0)->GetTransform().LocalPosition(), platform::Vector3::Zero());

  // Without a resource loader there is no text to read.
  AppFacade::Instance().RemoveManager<ResourceManager>();
  Frames(1);
  // Without the manager the answer is an empty text, whereas a missing file under a working
  // manager gave nil.
  EXPECT_EQ(Exec("return LuaHelper.LoadText('Localization/zh_cn')"), "");
}

TEST_F(LuaHelperTest, TemplateFolderLoadsKeepTheFolderArchive) {
  Pack({{"Prefabs/UI/Menu/MainView.json", R"({"name": "MainView"})"},
        {"Prefabs/UI/Shop/ShopView.json", R"({"name": "ShopView"})"}});
  // The last part of the path is cut off and the rest goes below "Prefabs/UI"; a name without a
  // slash, such as "Solo", leaves just that folder.
  EXPECT_EQ(LuaHelper::TemplateFolder("Menu/MainView"), "Prefabs/UI/Menu");
  EXPECT_EQ(LuaHelper::TemplateFolder("Solo"), "Prefabs/UI");
  // Asks for the loaded archives anew at each call, so the same check works before and after
  // frames.
  const auto loaded = [this](const std::string& name) {
    const std::vector<std::string> names = LoadedArchiveNames();
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  Exec("LuaHelper.LoadAllSyncTemplates('Menu/MainView')");
  EXPECT_TRUE(loaded("prefabs/ui/menu.ab"));
  Exec("LuaHelper.LoadAllAsyncTemplates('Shop/ShopView')");
  // The asynchronous call has loaded nothing when it returns; the archive appears within the next
  // three frames. The synchronous one above had it at once.
  EXPECT_FALSE(loaded("prefabs/ui/shop.ab"));
  Frames(3);
  EXPECT_TRUE(loaded("prefabs/ui/shop.ab"));
  Frames(120);  // well past the keep time of typed loads
  EXPECT_TRUE(loaded("prefabs/ui/shop.ab"));
}

TEST_F(LuaHelperTest, AudioRequestsFillTheSharedRecords) {
  // Without an audio manager nothing happens, the shared records included.
  PlayAudioMessage::Ins = PlayAudioMessage{};
  Exec(
      "LuaHelper.PlayBGM(9) LuaHelper.PlayAndSetBGMList({1, 2}) LuaHelper.StopBGM() "
      "LuaHelper.SetBGMVolume(10)");
  // The record was fresh, so an ID of 0 shows that PlayBGM(9) did not write to it.
  EXPECT_EQ(PlayAudioMessage::Ins.ID, 0);

  AudioManager* audio = AppFacade::Instance().AddManager<AudioManager>();
  Frames(1);
  PlayAudioMessage::Ins.Loop = true;
  Exec("LuaHelper.PlayButtonAudio(3)");
  EXPECT_EQ(PlayAudioMessage::Ins.ID, 3);
  EXPECT_TRUE(PlayAudioMessage::Ins.Loop);  // the button request leaves the loop flag as it was
  Exec("LuaHelper.PlayEventAudio(4)");
  EXPECT_EQ(PlayAudioMessage::Ins.ID, 4);
  EXPECT_FALSE(PlayAudioMessage::Ins.Loop);
  Exec("LuaHelper.PlayBGM(5)");
  EXPECT_TRUE(PlayAudioMessage::Ins.Loop);
  // Background music is also remembered as the current id, which the stop calls below set to -2.
  EXPECT_EQ(AudioManager::m_audioId, 5);

  // Neighbouring rows differ in type, so a stop call that left the shared record unwritten would
  // show the type of the row before.
  const std::pair<std::string, AudioEventType> stops[] = {
      {"LuaHelper.StopEventAudio()", AudioEventType::EVENT},
      {"LuaHelper.StopButtonAudio()", AudioEventType::BUTTON_CLICK},
      {"LuaHelper.StopBGM()", AudioEventType::BACK_GROUND},
      {"LuaHelper.StopAudioByType(AudioEventType.EVENT)", AudioEventType::EVENT},
  };
  for (const auto& [chunk, type] : stops) {
    // Set again for each row, because the stop call before has already turned it into -2.
    AudioManager::m_audioId = 5;
    Exec(chunk);
    EXPECT_EQ(StopAudioMessage::Ins.EvtType, type) << chunk;
    EXPECT_EQ(AudioManager::m_audioId, -2) << chunk;
  }

  // Scripts give percent and the manager keeps fractions: 40 becomes 0.4 and 25 becomes 0.25.
  Exec("LuaHelper.SetBGMVolume(40) LuaHelper.SetEffectVolume(25)");
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.4f);
  EXPECT_FLOAT_EQ(audio->EffectVolume(), 0.25f);
  // Both statics outlive the world, so they are put back for the tests that follow.
  AudioManager::m_audioId = -2;
  PlayAudioMessage::Ins = PlayAudioMessage{};
}

// The shuffle swaps each position in turn with a drawn one, and the draw leaves out the last
// place. With two ids each draw is 0: position 0 swaps with itself, then position 1 with position
// 0, so {10, 11} becomes {11, 10} for every seed.
TEST_F(LuaHelperTest, BgmListShuffleDrawsBelowTheLastPlace) {
  AudioManager* audio = AppFacade::Instance().AddManager<AudioManager>();
  Frames(1);
  platform::Random& random = m_w.World().GetRandom();
  // Two ids always swap: both draws are 0.
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    random.InitState(seed);
    Exec("LuaHelper.PlayAndSetBGMList({10, 11})");
    ASSERT_TRUE(audio->BgmIdList().has_value());
    EXPECT_EQ(*audio->BgmIdList(), (std::vector<std::int32_t>{11, 10})) << "seed " << seed;
  }
  // Five ids: position i in turn swaps with a draw from 0..3, in the order of the draws.
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    // A generator of its own with the same seed predicts the draws without using up those of the
    // world.
    platform::Random replay(seed);
    std::vector<std::int32_t> expected{1, 2, 3, 4, 5};
    // The upper bound is exclusive, so Range(0, 4) gives 0 to 3. Place 4 is touched only in the
    // last step, which is why the id 5 never stays last.
    for (int i = 0; i < 5; ++i) std::swap(expected[i], expected[replay.Range(0, 4)]);
    random.InitState(seed);
    Exec("LuaHelper.PlayAndSetBGMList({1, 2, 3, 4, 5})");
    EXPECT_EQ(*audio->BgmIdList(), expected) << "seed " << seed;
  }
  // No list hands nothing over.
  Exec("LuaHelper.PlayAndSetBGMList(nil)");
  // The five ids of the last round are still there, so nil does not empty the list.
  EXPECT_EQ(audio->BgmIdList()->size(), 5u);
}

// With no language manager a text key is answered as it is, the language reads as "zh_cn", and
// SetLanguage() changes nothing.
TEST_F(LuaHelperTest, LanguageTextsWithoutALanguageManager) {
  RunCases({
      {"return LuaHelper.GetLanguageString('x')", "x"},
      {"return LuaHelper.GetMatchLanguageString('goal_text')", "goal_text"},
      {"return LuaHelper.GetCurrentLanguage()", "zh_cn"},
      {"LuaHelper.SetLanguage('en') return LuaHelper.GetCurrentLanguage()", "zh_cn"},
  });
}

// The three calls treat a missing manager differently: DoPost() does nothing, GetGSNetManager()
// gives nil, and RestNetworkHandler() raises an error.
TEST_F(LuaHelperTest, NetworkCallsReachTheRegisteredManagers) {
  RunCases({
      {"LuaHelper.DoPost('http://h/a', '{}', function() end) return 1", "1"},
      {"return LuaHelper.GetGSNetManager()", "nil"},
      {"LuaHelper.RestNetworkHandler()",
       "error: chunk:1: RestNetworkHandler: no HTTP request manager is registered"},
  });
  auto* http = AppFacade::Instance().AddManager<fake::NetworkManager>();
  auto* gs = AppFacade::Instance().AddManager<fake::GSNetManager>();
  RunCases({
      {"LuaHelper.DoPost('http://h/a', '{\"k\":1}', function() end) return 1", "1"},
      {"LuaHelper.DoPostNeedEncry('http://h/b', 'body') return 1", "1"},
      {"LuaHelper.RestNetworkHandler() return 1", "1"},
      {"return LuaHelper.GetGSNetManager():GetInstanceID()", std::to_string(gs->InstanceId())},
  });
  // The first DoPost(), made before the manager existed, is not in the list, so it was dropped and
  // not kept for later. The call without a callback is recorded with "nil".
  EXPECT_EQ(http->calls, (std::vector<std::string>{"post http://h/a {\"k\":1} function",
                                                   "encry http://h/b body nil", "reset"}));
}

TEST_F(LuaHelperTest, DrawersNeedTheScreenDrawer) {
  RunCases({
      {"LuaHelper.CreateLineDrawer()",
       "error: chunk:1: CreateLineDrawer: there is no screen drawer"},
      {"LuaHelper.CreatePolygonDrawer()",
       "error: chunk:1: CreatePolygonDrawer: there is no screen drawer"},
      {"LuaHelper.RemoveLineDrawer(nil) return 1", "1"},
  });
  auto* screen = m_w.World().CreateObject("UICamera")->AddComponent<fake::ScreenDrawer>();
  // "line" and "poly" are script globals, so the later chunks work on the same drawers. A new line
  // runs from (0, 0, 0) to (0, 1, 0), which the chunk writes as "000 010".
  RunCases({
      {"line = LuaHelper.CreateLineDrawer() local s, e = line.StartPos, line.EndPos "
       "return s.x .. s.y .. s.z .. ' ' .. e.x .. e.y .. e.z",
       "000 010"},
      {"line.EndPos = {x = 2, y = 3, z = 0} poly = LuaHelper.CreatePolygonDrawer() return 1", "1"},
  });
  ASSERT_EQ(screen->list.size(), 2u);
  platform::ImmediateLines lines(m_w.World());
  // Draws directly into a recorder of its own, so no frame has to run.
  for (const auto& d : screen->list) d->OnDraw(lines);
  ASSERT_EQ(lines.Frame().size(), 2u);
  EXPECT_EQ(lines.Frame()[0].kColor, platform::Color::Red());
  // The end point is the one the script assigned after creation, so script and screen drawer share
  // one object.
  EXPECT_EQ(lines.Frame()[0].vertices, (std::vector<platform::Vector3>{{0, 0, 0}, {2, 3, 0}}));
  EXPECT_TRUE(lines.Frame()[0].bMatrixBalanced);
  EXPECT_TRUE(lines.Frame()[1].vertices.empty());  // the polygon drawer draws nothing
  EXPECT_TRUE(lines.Frame()[1].bMatrixBalanced);
  // The second removal finds nothing and must leave the polygon drawer in the list.
  Exec("LuaHelper.RemoveLineDrawer(line) LuaHelper.RemoveLineDrawer(line)");
  ASSERT_EQ(screen->list.size(), 1u);
  EXPECT_NE(std::dynamic_pointer_cast<PolygonDrawer>(screen->list[0]), nullptr);
}

}  // namespace
}  // namespace app::test
