// The window host: windows made from templates at once and over frames below the attach nodes,
// copies for multi-instance requests, removal, the template sets, the shared popup and requests
// made by scripts.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/debug/FPS.h"
#include "app/windows/Util.h"
#include "tests/app/windows/WindowFixture.h"

namespace app::test {
namespace {

using platform::SceneObject;

// Each test here sends messages through AppFacade and reads the outcome from what they leave
// behind: the children of the attach nodes, the "ResortUI" count, FPS::viewMsg, the log file and
// the script journal.
class WindowsTest : public WindowWorld {
 protected:
  void SetUp() override {
    // Three of the assets share the folder "Prefabs/UI/Menu" and so form one template set.
    // "notes.txt" is in it to give the set an entry that is no object, and "Top" lies directly in
    // "Prefabs/UI" for the path without a folder.
    Pack({{"Prefabs/UI/Menu/MainMenuView.json", WindowJson("MainMenuView")},
          {"Prefabs/UI/Menu/ShopPop.json", WindowJson("ShopPop")},
          {"Prefabs/UI/Menu/notes.txt", "not an object"},
          {"Prefabs/UI/Top.json", WindowJson("Top")}});
    // The message is static and outlives a test. Some tests expect it to be empty, so a line left
    // by an earlier one would fail them.
    FPS::viewMsg.clear();
  }
};

TEST_F(WindowsTest, ATemplateMakesACloneNamedWndNameBelowTheAttachNode) {
  auto d = Request("Menu/MainMenuView", "MainMenu");
  std::vector<SceneObject*> seen;
  // Collecting the objects in a vector lets one comparison below check both that the callback ran
  // exactly once and that it got this window.
  d->Callback = [&](SceneObject* o) { seen.push_back(o); };
  AppFacade::Instance().SendCommand(NotiConst::CREATE_WINDOW, d);

  ASSERT_EQ(attach->ChildCount(), 1);
  SceneObject* wnd = attach->GetChild(0);
  EXPECT_EQ(wnd->Name(), "MainMenu");
  EXPECT_EQ(wnd->Find("Title")->GetComponent<platform::Text>()->GetText(), "title");
  EXPECT_EQ(seen, std::vector<SceneObject*>{wnd});
  EXPECT_EQ(resort.count, 1);
  // The test set neither field: the host writes the set and the parent it worked out back into the
  // request. "Menu/MainMenuView" becomes the set "Prefabs/UI/Menu".
  EXPECT_EQ(d->TemplateGroup, "Prefabs/UI/Menu");
  EXPECT_EQ(d->Parent.Get(), attach);
  // The time is 0 because the world runs on a manual clock and no frame is stepped during the
  // command.
  EXPECT_EQ(FPS::viewMsg, "创建Menu/MainMenuView耗时：0");
  EXPECT_EQ(CacheMgr<TemplateCache>::Instance().Keys(),
            std::vector<std::string>{"Prefabs/UI/Menu"});

  // The same request again makes a second window from the cached set: the archives are gone
  // from disk and nothing is read.
  std::filesystem::remove_all(Streaming());
  // The request now carries the group and the parent filled in by the first send, and still makes
  // a new window rather than returning the old one.
  AppFacade::Instance().SendCommand(NotiConst::CREATE_WINDOW, d);
  EXPECT_EQ(attach->ChildCount(), 2);
  EXPECT_EQ(resort.count, 2);
}

TEST_F(WindowsTest, TemplatePathsSplitIntoSetAndName) {
  struct Case {
    const char* strTemplate;
    const char* strFolder;
    const char* strName;
  };
  // The last separator divides folder from name, and "Prefabs/UI" goes in front of the folder.
  // "Top" has no separator, so its set is "Prefabs/UI" itself, and a backslash counts as a slash:
  // "Menu\ShopPop" gives "Prefabs/UI/Menu" and "ShopPop".
  for (const Case& c :
       {Case{"MainTown/Comm/PopView/CommPops/normalpop",
             "Prefabs/UI/MainTown/Comm/PopView/CommPops", "normalpop"},
        Case{"Top", "Prefabs/UI", "Top"}, Case{"Menu\\ShopPop", "Prefabs/UI/Menu", "ShopPop"}}) {
    std::string folder, name;
    Request(c.strTemplate, "x")->SplitTemplatePath(folder, name);
    EXPECT_EQ(folder, c.strFolder);
    EXPECT_EQ(name, c.strName);
  }
  // The same path without a folder, this time through the whole creation, since the split alone
  // does not show that such a set can be loaded.
  AppFacade::Instance().SendCommand(NotiConst::CREATE_WINDOW, Request("Top", "TopWnd"));
  ASSERT_EQ(attach->ChildCount(), 1);
  EXPECT_EQ(attach->GetChild(0)->Name(), "TopWnd");
}

TEST_F(WindowsTest, AMultiInstanceRequestHandsTheScriptAListOfTheRequestedLength) {
  platform::ScriptVm& vm = Vm();
  auto d = Request("Menu/ShopPop", "Item");
  int callbacks = 0;
  d->Callback = [&](SceneObject*) { ++callbacks; };
  d->MultiInstNum = 3;
  // The chunk returns a function, which DoString hands back as the first of its results. The
  // function notes the list's length, each name, and whether the entry one past the end is null.
  d->LuaCallback =
      vm.DoString(
            "return function(list) note(#list) for i = 1, #list do note(list[i].name) end "
            "note(IsNull(list[4])) end")
          ->front();
  AppFacade::Instance().SendCommand(NotiConst::CREATE_WINDOW, d);

  ASSERT_EQ(attach->ChildCount(), 3);
  // The length 3 comes first, then the three names. All copies carry the same WndName, so a name
  // does not tell them apart.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"3", "Item", "Item", "Item", "true"}));
  // The native callback runs once for the whole request, not once for each copy.
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(resort.count, 1);  // the copies send none
  EXPECT_TRUE(m_w.Tmp().Read(LogFile()).find("Objects 3") != std::string::npos);
  // The status line is written once as well, with the template's path and not the window's name.
  // "ShopPop" qualifies for it by ending in "Pop".
  EXPECT_EQ(FPS::viewMsg, "创建Menu/ShopPop耗时：0");
  // Every copy is a full clone with its own children.
  for (int i = 0; i < 3; ++i) EXPECT_NE(attach->GetChild(i)->Find("Title"), nullptr);
}

TEST_F(WindowsTest, NoTemplateNoCallbackButTheStatusLine) {
  // Captures the console, so that the error lines this test provokes can be checked.
  testing_support::ConsoleCapture console;
  auto d = Request("Menu/MissingView", "Missing");
  bool called = false;
  d->Callback = [&](SceneObject*) { called = true; };
  AppFacade::Instance().SendCommand(NotiConst::CREATE_WINDOW, d);
  EXPECT_FALSE(called);
  EXPECT_TRUE(console.Has("cannot create Menu/MissingView", platform::LogKind::Error));
  // The line reports the attempt, not its success: "MissingView" ends in "View", and that is
  // enough.
  EXPECT_EQ(FPS::viewMsg, "创建Menu/MissingView耗时：0");
  EXPECT_EQ(attach->ChildCount(), 0);

  // A non-object asset is an empty entry: asking for it gives nothing.
  FPS::viewMsg.clear();
  // "notes.txt" is in the archive, unlike "MissingView", but the result and the error are the
  // same.
  AppFacade::Instance().SendCommand(NotiConst::CREATE_WINDOW, Request("Menu/notes", "Notes"));
  EXPECT_EQ(attach->ChildCount(), 0);
  EXPECT_TRUE(console.Has("cannot create Menu/notes", platform::LogKind::Error));
  EXPECT_EQ(FPS::viewMsg, "");  // neither "View" nor "Pop"
}

TEST_F(WindowsTest, ParentsChosenByRequest) {
  auto perspective = Request("Menu/MainMenuView", "P");
  // The flag alone, with no Parent set, sends the window below the perspective attach node.
  perspective->CreateInPerspectiveRoot = true;
  AppFacade::Instance().SendCommand(NotiConst::CREATE_WINDOW, perspective);
  EXPECT_EQ(perspectiveAttach->ChildCount(), 1);

  SceneObject* own = m_w.World().CreateObject("Own", canvasRoot);
  auto given = Request("Menu/MainMenuView", "G");
  given->Parent = own;
  // Both are set here, and the given Parent wins over the flag.
  given->CreateInPerspectiveRoot = true;
  AppFacade::Instance().SendCommand(NotiConst::CREATE_WINDOW, given);
  EXPECT_EQ(own->ChildCount(), 1);
  EXPECT_EQ(resort.count, 1);  // the perspective attach node is named "UIAttach"; "Own" is not

  // A loading window always goes below the canvas root.
  auto loading = Request("Menu/MainMenuView", "Loading");
  // This parent is overridden by the command. If it were used, the window would land below a node
  // named "UIAttach" and the resort count would go to 2.
  loading->Parent = attach;
  AppFacade::Instance().SendCommand(NotiConst::CREATE_ROOT_WINDOW, loading);
  EXPECT_EQ(canvasRoot->FindChild("Loading")->Parent(), canvasRoot);
  EXPECT_EQ(resort.count, 1);
}

// Records the order in which windows are torn down.
class DestroyProbe : public platform::Component {
 public:
  // The list is not owned. It has to outlive every object that carries the probe, since the probe
  // writes to it during destruction.
  explicit DestroyProbe(std::vector<std::string>* pOut) : m_pOut(pOut) {}
  // A clone gets the same list pointer, so an original and its copies would report into one list.
  platform::Component* CloneInto(SceneObject& t, const platform::CloneMap&) const override {
    return CloneAs<DestroyProbe>(t, m_pOut);
  }

 protected:
  // Runs when the object is really torn down, not when its removal is asked for, so the list shows
  // the true order.
  void OnDestroy() override { m_pOut->push_back(Name()); }

 private:
  std::vector<std::string>* m_pOut;
};

TEST_F(WindowsTest, RemovingWindowsClearsBothAttachNodesLastFirstAndKeepsTheLoadingWindow) {
  static std::vector<std::string> order;  // outlives the loading window, torn down with the world
  // The list is static, so a repeated run of the test in one process would otherwise start with
  // the old names.
  order.clear();
  for (const char* n : {"a", "b", "c"})
    m_w.World().CreateObject(n, attach)->AddComponent<DestroyProbe>(&order);
  m_w.World().CreateObject("p", perspectiveAttach)->AddComponent<DestroyProbe>(&order);
  m_w.World().CreateObject("Loading", canvasRoot)->AddComponent<DestroyProbe>(&order);
  // The command has no body: it works on both attach nodes at once.
  AppFacade::Instance().SendCommand(NotiConst::REMOVE_UIATTACH);
  EXPECT_EQ(attach->ChildCount(), 3);  // deferred to the end of the frame
  Frames(1);
  // The children of "UIAttach" go from last to first, "c" to "a", and only then comes the
  // perspective node's "p". "Loading" hangs below the canvas root and is not in the list.
  EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a", "p"}));
  EXPECT_EQ(attach->ChildCount(), 0);
  EXPECT_NE(canvasRoot->FindChild("Loading"), nullptr);
}

TEST_F(WindowsTest, DestroyingAWindowResortsWhenItLeavesAnAttachNode) {
  struct Case {
    SceneObject* parent;
    int resorts;
  };
  for (const Case& c : {Case{attach, 1}, Case{perspectiveAttach, 1}, Case{canvasRoot, 0}}) {
    // The counter belongs to the fixture and keeps counting, so each case starts it at zero again.
    resort.count = 0;
    auto d = std::make_shared<DestroyWndData>();
    d->Object = m_w.World().CreateObject("w", c.parent);
    AppFacade::Instance().SendCommand(NotiConst::DESTROY_WINDOW, d);
    // The reference reads null right after the command, without a frame in between. That is why
    // sending the same body again finds nothing to destroy.
    EXPECT_EQ(d->Object.Get(), nullptr);
    EXPECT_EQ(resort.count, c.resorts);
    AppFacade::Instance().SendCommand(NotiConst::DESTROY_WINDOW, d);  // empty: nothing
    EXPECT_EQ(resort.count, c.resorts);
  }
  // Bodies of another type, and no body, do nothing.
  const int before = attach->ChildCount();
  // A body can hold a value of any type. A string, no body and a number must each be passed over
  // without a new window or a crash.
  AppFacade::Instance().SendCommand(NotiConst::DESTROY_WINDOW, std::string("x"));
  AppFacade::Instance().SendCommand(NotiConst::CREATE_WINDOW);
  AppFacade::Instance().SendCommand(NotiConst::CREATE_WINDOW, 5);
  EXPECT_EQ(attach->ChildCount(), before);
}

TEST_F(WindowsTest, OverFramesTheFolderIsReadAgainAndCallbacksGetNullForNoTemplate) {
  // An entry already in the set stays: the first of a name wins.
  auto own =
      platform::ObjectTemplate::FromJson(nlohmann::json::parse(WindowJson("Mine")), "mainmenuview");
  auto set = std::make_shared<TemplateCache>();
  // Set keys are lower case, while the request below spells the name "MainMenuView". The entry
  // holds a template whose own name is "Mine".
  set->Set("mainmenuview", own);
  // The key must equal the group the host derives from "Menu/MainMenuView", or the prepared set
  // would not be the one it finds.
  CacheMgr<TemplateCache>::Instance().AddCache("Prefabs/UI/Menu", set);

  platform::ScriptVm& vm = Vm();
  auto d = Request("Menu/MainMenuView", "Async");
  d->Async = true;
  // Writes 'nil' when the function gets no object, so one function serves both the request that
  // succeeds and the one that fails.
  d->LuaCallback = vm.DoString("return function(o) note(o and o.name or 'nil') end")->front();
  AppFacade::Instance().SendCommand(NotiConst::CREATE_WINDOW, d);
  // Nothing may happen inside the command itself. Window and callback both come in a later frame.
  EXPECT_EQ(attach->ChildCount(), 0);
  EXPECT_TRUE(Journal().empty());
  ASSERT_TRUE(FramesUntil([&] { return attach->ChildCount() == 1; }));
  EXPECT_EQ(Journal(), std::vector<std::string>{"Async"});
  EXPECT_EQ(attach->GetChild(0)->FindChild("Title")->GetComponent<platform::Text>()->GetText(),
            "title");
  EXPECT_EQ(attach->GetChild(0)->Name(), "Async");
  // Compares pointers: reading the folder again did not replace the entry that was already there.
  EXPECT_EQ(set->Get("mainmenuview"), own);
  // The test put only "mainmenuview" into the set, so "shoppop" proves that the folder was read
  // although the set was cached.
  EXPECT_TRUE(set->Has("shoppop"));  // read again, new names added

  auto missing = Request("Menu/NoSuchView", "None");
  missing->Async = true;
  missing->LuaCallback = d->LuaCallback;
  bool bNullSeen = false;
  // The flag becomes true only if the callback really runs and gets null, so waiting for it covers
  // both.
  missing->Callback = [&](SceneObject* o) { bNullSeen = o == nullptr; };
  AppFacade::Instance().SendCommand(NotiConst::CREATE_WINDOW, missing);
  EXPECT_TRUE(FramesUntil([&] { return bNullSeen; }));
  // A request over frames calls back with null when the template is missing. The same failure at
  // once calls nothing, as the test of "Menu/MissingView" shows, so script callbacks used with
  // Async have to accept nil.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Async", "nil"}));
}

TEST_F(WindowsTest, TemplateCopiesComeOnlyFromLoadedSets) {
  testing_support::ConsoleCapture console;
  // Here the template name is the bare key within the set and the folder is given separately as
  // TemplateGroup. The path is not split.
  auto d = Request("mainmenuview", "Copy");
  d->TemplateGroup = "Prefabs/UI/Menu";
  AppFacade::Instance().SendCommand(NotiConst::GET_WINDOW_TEMPLATE, d);
  EXPECT_EQ(attach->ChildCount(), 0);  // the set is empty: nothing is loaded
  EXPECT_TRUE(m_w.Tmp().Read(LogFile()).find("No templates in group Prefabs/UI/Menu") !=
              std::string::npos);

  // Creating any window of the folder loads the whole set, and that makes the copy below possible.
  AppFacade::Instance().SendCommand(NotiConst::CREATE_WINDOW,
                                    Request("Menu/MainMenuView", "First"));
  bool called = false;
  d->Callback = [&](SceneObject* o) { called = o != nullptr; };
  d->CreateInPerspectiveRoot = true;  // plays no part here
  AppFacade::Instance().SendCommand(NotiConst::GET_WINDOW_TEMPLATE, d);
  EXPECT_TRUE(called);
  ASSERT_EQ(attach->ChildCount(), 2);
  // Child 0 is "First" from the creation above. The copy follows it below the ordinary attach node
  // in spite of the flag.
  EXPECT_EQ(attach->GetChild(1)->Name(), "Copy");
}

TEST_F(WindowsTest, RequestsMadeByScripts) {
  platform::ScriptVm& vm = Vm();
  // The first four notes record the defaults of a request made by a script. The callback field is
  // then read back, to show that a script function can be stored there and seen again.
  auto made = vm.DoString(R"(
    local d = CreateWndData.New()
    note(d.WndName) note(d.MultiInstNum) note(d.Type == WindowType.Window) note(d.Visible)
    d.TemplateName = "Menu/MainMenuView"
    d.WndName = "FromScript"
    d.Effect = WindowEffect.Fade
    d.Callback = function(o) note("cb " .. o.name) end
    d.LuaCallback = function(o) note("lua " .. o.name) end
    note(d.Callback ~= nil)
    return d)");
  ASSERT_TRUE(made && !made->empty());
  // The script value itself is the message body, so the host has to unwrap the request from it.
  AppFacade::Instance().SendCommand(NotiConst::CREATE_WINDOW, made->front());
  ASSERT_EQ(attach->ChildCount(), 1);
  // The five notes made while building the request come first, then the callbacks in a fixed
  // order: Callback before LuaCallback.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"unknonw", "1", "true", "true", "true",
                                                 "cb FromScript", "lua FromScript"}));
  platform::ScriptFunction makeDestroy =
      vm.DoString("return function(o) local d = DestroyWndData.New() d.Object = o return d end")
          ->front()
          .AsFunction();
  // The object passes through the script and returns inside a DestroyWndData, so the body is once
  // more a script value.
  auto body = makeDestroy.CallAll(attach->GetChild(0));
  ASSERT_TRUE(body && !body->empty());
  AppFacade::Instance().SendCommand(NotiConst::DESTROY_WINDOW, body->front());
  // The window is still child 0, since it leaves its parent only at the end of the frame, but it
  // is already marked.
  EXPECT_TRUE(attach->GetChild(0)->IsDestroying());
  // One resort for the creation and one for the destruction.
  EXPECT_EQ(resort.count, 2);
}

TEST_F(WindowsTest, TheSharedPopupIsWiredToItsFunctions) {
  // The root and its first child have the same name. The paths used below start under the root, so
  // "normalpop/Text" goes through the child and still holds after the root is renamed "ExitPop".
  Pack({{"Prefabs/UI/MainTown/Comm/PopView/CommPops/normalpop.json",
         R"({"name": "normalpop", "children": [
          {"name": "normalpop", "children": [
            {"name": "Text", "components": [{"type": "Text"}]},
            {"name": "closeBtn", "components": [{"type": "Button"}]},
            {"name": "bottom", "children": [
              {"name": "cancleBtn", "components": [{"type": "Button"}], "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
              {"name": "firmBtn", "components": [{"type": "Button"}], "children": [{"name": "Text", "components": [{"type": "Text"}]}]}]}]},
          {"name": "Panel", "components": [{"type": "Button"}]}]})"}});
  std::vector<std::string> calls;
  // Makes a callback that records its label and the name of the object it gets. The label is
  // captured by value because the callback outlives this call, and the list by reference.
  auto note = [&](const char* what) {
    return [&calls, what](SceneObject* o) {
      calls.push_back(std::string(what) + ":" + (o ? o->Name() : "null"));
    };
  };
  Util::CreateNormalPop("ExitPop", "是否退出游戏？", "取消", "确定", note("left"), note("right"),
                        note("close"), nullptr);
  ASSERT_EQ(attach->ChildCount(), 1);
  SceneObject* pop = attach->GetChild(0);
  EXPECT_EQ(pop->Name(), "ExitPop");
  EXPECT_EQ(resort.count, 1);
  EXPECT_EQ(FPS::viewMsg, "");  // "normalpop" ends neither in "View" nor in "Pop"
  auto text = [&](const char* path) {
    return pop->Find(path)->GetComponent<platform::Text>()->GetText();
  };
  EXPECT_EQ(text("normalpop/Text"), "是否退出游戏？");
  EXPECT_EQ(text("normalpop/bottom/cancleBtn/Text"), "取消");
  EXPECT_EQ(text("normalpop/bottom/firmBtn/Text"), "确定");
  // Four buttons are clicked but only three entries are expected: the last argument above was
  // null, and "Panel" belongs to it.
  for (const char* path :
       {"normalpop/bottom/cancleBtn", "normalpop/bottom/firmBtn", "normalpop/closeBtn", "Panel"}) {
    pop->Find(path)->GetComponent<platform::Button>()->Click();
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"left:ExitPop", "right:ExitPop", "close:ExitPop"}));
  // A null function adds no listener at all, rather than one that does nothing.
  EXPECT_EQ(pop->Find("Panel")->GetComponent<platform::Button>()->OnClick().RuntimeListenerCount(),
            0u);
}

}  // namespace
}  // namespace app::test
