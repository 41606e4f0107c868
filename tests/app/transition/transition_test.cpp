// Scene transitions: the loading window's base routine and each variant's progress routine across
// a scene load, frame by frame, with the script functions they call.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/transition/SceneTransition.h"
#include "tests/app/windows/WindowFixture.h"

namespace app::test {
namespace {

using platform::SceneObject;

std::string LoadingJson(const std::string& name, const std::string& component,
                        const std::string& barPath) {
  // The bar path "a/b" becomes nested children.
  std::string bar;
  const auto slash = barPath.find('/');
  if (barPath.empty()) {
    bar = "";
  } else if (slash == std::string::npos) {
    bar = R"(, "children": [{"name": ")" + barPath +
          R"(", "components": [{"type": "Image", "fillAmount": 0}]}])";
  } else {
    bar = R"(, "children": [{"name": ")" + barPath.substr(0, slash) +
          R"(", "children": [{"name": ")" + barPath.substr(slash + 1) +
          R"(", "components": [{"type": "Image", "fillAmount": 0}]}]}])";
  }
  return R"({"name": ")" + name + R"(", "components": [)" + component + "]" + bar + "}";
}

class TransitionTest : public WindowWorld {
 protected:
  void SetUp() override {
    SceneTransition::RegisterFactories();
    SceneTransitionLoading::saveList().clear();
    m_w.Tmp().Write("data/Scenes/Next.json", R"({"objects": [{"name": "NextSceneRoot"}]})");
    Pack({{"Prefabs/UI/Loading/Loading.json",
           LoadingJson("Loading", R"({"type": "SceneTransitionLoading"})", "ProgressBar")},
          {"Prefabs/UI/Loading/LoadingAtOnce.json",
           LoadingJson("LoadingAtOnce", R"({"type": "SceneTransitionLoading", "LoadAsync": false})",
                       "ProgressBar")},
          {"Prefabs/UI/Loading/Fade.json",
           LoadingJson("Fade", R"({"type": "SceneFadeTransition", "FadeOutDuration": 0.5})",
                       "Background/ProgressBar")},
          {"Prefabs/UI/Loading/NoFade.json",
           LoadingJson("NoFade", R"({"type": "SceneTransitionNoFade"})", "background/ProgressBar")},
          {"Prefabs/UI/Loading/Immediate.json",
           LoadingJson("Immediate", R"({"type": "SceneTransitionImmediate"})", "")},
          {"Prefabs/UI/Loading/NoBar.json",
           LoadingJson("NoBar", R"({"type": "SceneTransitionLoading"})", "")},
          {"Prefabs/UI/Menu/MainMenuView.json", WindowJson("MainMenuView")},
          {"Prefabs/UI/Menu/ShopPop.json", WindowJson("ShopPop")},
          {"Prefabs/UI/Top.json", WindowJson("Top")},
          {"Tables/Club/a.txt", "alpha"},
          {"Tables/Club/b.txt", "beta"}});
    Vm().DoString(R"(
      frame = 0
      function prepare() note(frame .. ":prepare") end
      function finish() note(frame .. ":finish") end
      function tableCb(t, name, text) note(frame .. ":table:" .. name .. ":" .. text .. ":" .. t.SceneName) end
      function resLists(t)
        note(frame .. ":reslist:" .. t.SceneName)
        return {table = {path = {"Missing", "Club", "Missing"}, cb = tableCb},
                prefabs = {path = {"Prefabs/UI/Menu"}, files = {"Prefabs/UI/Top"}}}
      end)");
    m_w.World().CreateObject("OldWindow", attach);
  }

  // What LuaHelper.SceneTransition does: a loading window below the canvas root, whose transition
  // gets the script's arguments and starts.
  void Start(const std::string& strRes, bool bDontRemove = false,
             const char* resFunc = "resLists") {
    auto d = std::make_shared<CreateWndData>();
    d->Effect = WindowEffect::None;
    d->Type = WindowType::Window;
    d->TemplateName = "Loading/" + strRes;
    d->WndName = strRes;
    platform::ScriptVm& vm = Vm();
    d->Callback = [&vm, bDontRemove, resFunc](SceneObject* o) {
      SceneTransition* t = o != nullptr ? o->GetComponent<SceneTransition>() : nullptr;
      if (t == nullptr) return;
      t->SceneName = "Next";
      t->PrepareFunc = vm.GetValue("prepare");
      t->FinishFunc = vm.GetValue("finish");
      t->ResLoadFunc = vm.GetValue(resFunc);
      t->DontRemoveUIAttach = bDontRemove;
      t->StartTransition();
    };
    AppFacade::Instance().SendCommand(NotiConst::CREATE_ROOT_WINDOW, d);
    window = canvasRoot->FindChild(strRes);
    ASSERT_NE(window.Get(), nullptr);
  }

  // Steps frames (frame numbers from 1) until the loading window is gone, recording the fill of
  // `barPath` whenever it changes, the frame the new scene appeared and the frame the old window
  // went. False when the window is still there after `iMax` frames.
  bool Run(const std::string& barPath = "ProgressBar", int iMax = 400) {
    platform::Ref<platform::Image> bar;
    if (SceneObject* b = window.Get() ? window->Find(barPath) : nullptr)
      bar = b->GetComponent<platform::Image>();
    float last = bar ? bar->FillAmount() : 0.0f;
    for (frame = 1; frame <= iMax; ++frame) {
      Vm().DoString("frame = " + std::to_string(frame));
      m_w.Frame();
      if (bar && bar->FillAmount() != last) {
        last = bar->FillAmount();
        fills.push_back({frame, last});
      }
      if (sceneFrame == 0 && m_w.World().Find("NextSceneRoot") != nullptr) sceneFrame = frame;
      if (oldGoneFrame == 0 && attach->FindChild("OldWindow") == nullptr) oldGoneFrame = frame;
      if (!window) return true;
    }
    return false;
  }

  // Frame of the first journal line with that tag ("prepare"), or -1; and how many there are.
  int FrameOf(const std::string& tag) const {
    for (const std::string& line : journal)
      if (line.substr(line.find(':') + 1).rfind(tag, 0) == 0) return std::stoi(line);
    return -1;
  }
  int Count(const std::string& tag) const {
    return static_cast<int>(std::count_if(
        journal.begin(), journal.end(),
        [&](const std::string& l) { return l.substr(l.find(':') + 1).rfind(tag, 0) == 0; }));
  }
  void ReadJournal() { journal = Journal(); }

  platform::Ref<SceneObject> window;
  int frame = 0;
  int sceneFrame = 0;
  int oldGoneFrame = 0;
  std::vector<std::pair<int, float>> fills;
  std::vector<std::string> journal;
};

TEST_F(TransitionTest, LoadingVariantFillsTheBarAfterTheResourceListsAcrossASceneLoad) {
  Start("Loading");
  ASSERT_TRUE(Run());
  ReadJournal();

  // Window clearing, then the scene load, then prepare once, in the In state.
  EXPECT_GT(oldGoneFrame, 0);
  ASSERT_GT(sceneFrame, oldGoneFrame);
  EXPECT_EQ(Count("prepare"), 1);
  EXPECT_GE(FrameOf("prepare"), sceneFrame);
  // The resource lists once the load is held back: tables one per frame, in folder order.
  EXPECT_EQ(Count("reslist:Next"), 1);
  EXPECT_GE(FrameOf("reslist"), sceneFrame);
  const std::vector<std::string> tables = [&] {
    std::vector<std::string> t;
    for (const std::string& l : journal)
      if (l.find(":table:") != std::string::npos) t.push_back(l);
    return t;
  }();
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0].substr(tables[0].find(':')), ":table:a:alpha:Next");
  EXPECT_EQ(tables[1].substr(tables[1].find(':')), ":table:b:beta:Next");
  EXPECT_EQ(std::stoi(tables[1]), std::stoi(tables[0]) + 1);
  EXPECT_EQ(std::stoi(tables[0]), FrameOf("reslist"));
  // The listed folder's templates are kept for the run.
  EXPECT_EQ(SceneTransitionLoading::saveList().size(), 2u);

  // The bar: 0.03, 0.06 ... 1.02 (the image keeps fills within 1), one step per frame, 34
  // frames, after the lists.
  ASSERT_EQ(fills.size(), 34u);
  for (std::size_t i = 0; i < fills.size(); ++i) {
    EXPECT_FLOAT_EQ(fills[i].second, std::min(1.0f, static_cast<float>(3 * (i + 1)) / 100.0f)) << i;
    EXPECT_EQ(fills[i].first, fills[0].first + static_cast<int>(i));
  }
  EXPECT_GT(fills[0].first, std::stoi(tables[1]));
  // The finish function once, after the last fill, in the frame the window went.
  EXPECT_EQ(Count("finish"), 1);
  EXPECT_EQ(FrameOf("finish"), frame);
  EXPECT_GT(FrameOf("finish"), fills.back().first);
  EXPECT_EQ(journal.back().substr(journal.back().find(':')), ":finish");
}

TEST_F(TransitionTest, WindowsStayWhenAskedAndAnAtOnceLoadMovesNoBar) {
  Start("LoadingAtOnce", /*bDontRemove=*/true);
  ASSERT_TRUE(Run());
  ReadJournal();
  EXPECT_EQ(oldGoneFrame, 0);  // DontRemoveUIAttach: every window stays
  EXPECT_GT(sceneFrame, 0);
  // No load operation: no resource lists, no bar; the end comes the frame after prepare.
  EXPECT_EQ(Count("reslist"), 0);
  EXPECT_TRUE(fills.empty());
  EXPECT_EQ(FrameOf("finish"), FrameOf("prepare") + 1);
}

TEST_F(TransitionTest, FadeOutPhaseLastsItsDurationAndEveryVariantFinishesOnce) {
  Start("Fade");
  ASSERT_TRUE(Run("Background/ProgressBar"));
  ReadJournal();
  // Out lasts 0.5 s of 1/30 s frames (15 frames), then the remaining steps before the clearing.
  EXPECT_GE(oldGoneFrame, 15);
  EXPECT_LE(oldGoneFrame, 20);
  EXPECT_GT(sceneFrame, 0);
  EXPECT_EQ(Count("prepare"), 1);
  EXPECT_EQ(Count("finish"), 1);
  EXPECT_TRUE(fills.empty());  // the fade variant does not move its bar

  for (const char* res : {"NoFade", "Immediate"}) {
    SCOPED_TRACE(res);
    Vm().DoString("journal = {}");
    m_w.World().Find("NextSceneRoot")->SetName("OldScene");
    sceneFrame = 0;
    Start(res);
    ASSERT_TRUE(Run("background/ProgressBar"));
    ReadJournal();
    EXPECT_GT(sceneFrame, 0);
    EXPECT_EQ(Count("prepare"), 1);  // one base routine, also for the variant that starts its own
    EXPECT_EQ(Count("finish"), 1);
    EXPECT_EQ(Count("reslist"), 0);
  }
}

TEST_F(TransitionTest, MissingPartsNeverHangATransition) {
  testing_support::ConsoleCapture console;
  // A loading window without its bar still runs the lists and ends.
  Start("NoBar");
  ASSERT_TRUE(Run());
  ReadJournal();
  EXPECT_EQ(Count("reslist"), 1);
  EXPECT_EQ(Count("finish"), 1);

  // A list function that returns nothing, a scene that does not exist, failing script functions.
  Vm().DoString(R"(journal = {}
    function nothing() note(frame .. ":reslist") end
    function prepare() note(frame .. ":prepare") error("broken prepare") end)");
  Start("Loading", false, "nothing");
  window->GetComponent<SceneTransition>()->SceneName = "NoSuchScene";
  ASSERT_TRUE(Run());
  ReadJournal();
  EXPECT_EQ(Count("prepare"), 1);
  EXPECT_EQ(Count("finish"), 1);
  EXPECT_EQ(fills.size(), 0u);  // no load operation, so the bar waits with the window

  // Without a resource loader there is no load at all.
  AppFacade::Instance().RemoveManager<ResourceManager>();
  m_w.Frame();
  Vm().DoString("journal = {}");
  Start("Loading");
  ASSERT_TRUE(Run());
  ReadJournal();
  EXPECT_EQ(Count("finish"), 1);
}

}  // namespace
}  // namespace app::test

namespace app::test {
namespace {

class SceneMgrTest : public WindowWorld {};

TEST_F(SceneMgrTest, MakesTwoTestInstancesWithoutTheCopySuffix) {
  Pack({{"Test/TestA.json", WindowJson("TestA")}, {"Test/TestB.json", WindowJson("TestB")}});
  m_w.World().CreateObject("SceneMgr")->AddComponent<SceneMgr>();
  Frames(1);
  platform::SceneObject* a = m_w.World().Find("TestA");
  platform::SceneObject* b = m_w.World().Find("TestB");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->GetTransform().Position(), (platform::Vector3{-2, 0, 0}));
  EXPECT_EQ(b->GetTransform().Position(), (platform::Vector3{2, 0, 0}));
}

}  // namespace
}  // namespace app::test
