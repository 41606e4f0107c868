// A world with a content folder for scripts ("Resources/Lua/<name>.lua" below the data folder),
// a recording update screen and the script manager, with helpers that step frames and collect
// what the scripts wrote into their global `journal`.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/app/AppWorld.h"
#include "app/core/AppFacade.h"
#include "app/script/LuaManager.h"
#include "app/script/UpdateScreen.h"
#include "tests/common/LuaStackGuard.h"

namespace app::test {

// Records every state switch as "frame:State:text".
class RecordingScreen : public UpdateScreen {
 public:
  void SetState(HotupdateState eState, std::function<void()> kCallback,
                std::vector<std::any> kArgs) override {
    std::string text;
    if (!kArgs.empty() && kArgs[0].type() == typeid(std::string))
      text = std::any_cast<std::string>(kArgs[0]);
    calls.push_back(std::to_string(frame ? *frame : -1) + ":" +
                    std::to_string(static_cast<int>(eState)) + ":" + text);
    lastCallback = std::move(kCallback);
  }
  std::vector<std::string> calls;
  std::function<void()> lastCallback;
  const int* frame = nullptr;
};

class ScriptHost {
 public:
  // The journal helpers every fixture script can use.
  static constexpr const char* kPrelude =
      "journal = journal or {}\n"
      "function note(s) journal[#journal + 1] = s end\n";

  void WriteScript(const std::string& name, const std::string& body) {
    world.Tmp().Write("data/Resources/Lua/" + name + ".lua", body);
  }
  void WriteMain(const std::string& body) { WriteScript("Main", std::string(kPrelude) + body); }

  // Gzips `text` with the gzip tool into the persistent folder's "common.table".
  void WriteTable(const std::string& text) {
    const std::string plain = world.Tmp().Write("plain.txt", text);
    const std::string target = world.Persistent() + "/common.table";
    world.Tmp().Write("persistent/.keep", "");
    const std::string cmd = "gzip -c -n '" + plain + "' > '" + target + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }

  LuaManager* AddManager() {
    screen = world.Root()->AddComponent<RecordingScreen>();
    screen->frame = &frame;
    LuaManager* mgr = AppFacade::Instance().AddManager<LuaManager>();
    mgr->SetUIScript(screen);
    return mgr;
  }

  // One frame; afterwards the VM's stack is back at its base (the binding's own slot) and no
  // binding frame is left open.
  void Frame() {
    ++frame;
    world.Frame();
    LuaManager* mgr = AppFacade::Instance().LuaMgr();
    if (mgr != nullptr && mgr->LuaState() != nullptr) {
      testing_support::LuaStackGuard::ExpectAt(mgr->LuaState()->State(), 1,
                                               "after frame " + std::to_string(frame));
    }
    EXPECT_EQ(platform::script::g_iNativeDepth, 0);
  }

  // The journal lines written since the last call, each prefixed with the frame number.
  std::vector<std::string> Drain() {
    std::vector<std::string> out;
    LuaManager* mgr = AppFacade::Instance().LuaMgr();
    if (mgr == nullptr || mgr->LuaState() == nullptr) return out;
    platform::ScriptTable journal = mgr->LuaState()->GetTable("journal");
    for (const platform::ScriptValue& v : journal.ToArray())
      out.push_back(std::to_string(frame) + ":" + v.ToText());
    mgr->LuaState()->DoString("journal = {}");
    return out;
  }

  // Frames until `n` frames have run, collecting the journal after each.
  std::vector<std::string> RunFrames(int n) {
    std::vector<std::string> all;
    for (int i = 0; i < n; ++i) {
      Frame();
      for (std::string& s : Drain()) all.push_back(std::move(s));
    }
    return all;
  }

  bool ConsoleHas(const std::string& fragment) const {
    for (const testing_support::ConsoleCapture::Line& l : console.lines) {
      if (l.text.find(fragment) != std::string::npos) return true;
    }
    return false;
  }

  testing_support::ConsoleCapture console;
  AppWorld world;
  RecordingScreen* screen = nullptr;
  int frame = 0;
};

class ScriptHostTest : public ::testing::Test, public ScriptHost {};

}  // namespace app::test
