// The script manager: owns the run's one script VM. On its first frame it creates the VM and
// starts it over a few frames (native modules, the script API, the main script, the configuration
// table, the global "Main"); from then on it calls the script global "Update" every frame, and it
// offers script calls, focus changes and a full collection to the rest of the client.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Manager.h"
#include "app/script/UpdateScreen.h"
#include "platform_api/core/Object.h"
#include "platform_api/log/Console.h"
#include "platform_api/routine/Routine.h"
#include "platform_api/script/ScriptVm.h"

namespace app {

class LuaManager : public Manager {
 public:
  // Runs the script file and answers the values it returns (empty when it cannot run).
  std::vector<platform::ScriptValue> DoFile(const std::string& filename);
  // Calls the global function (a dotted name reaches into a table) with the arguments in order;
  // its results, or nullopt when the function does not exist (or there is no VM).
  std::optional<std::vector<platform::ScriptValue>> CallFunction(
      const std::string& funcName, const std::vector<platform::ScriptValue>& args);
  // The function of that (dotted) name; empty when it does not exist or there is no VM.
  platform::ScriptFunction GetFunction(const std::string& strFuncName) const;
  // Calls "ApplicationFocusTrue" or "ApplicationFocusFalse" without arguments, when held.
  void DoApplicationFocus(bool isFocus);
  // One full collection of the VM.
  void LuaGC();
  // Disposes the VM and forgets it, with the functions held from it. Called while a script runs
  // (from a script, or from C++ inside a script call), the VM is disposed at the manager's next
  // update or late update instead, once no script runs.
  void Close();

  // The VM: null before the first frame and after Close.
  platform::ScriptVm* LuaState() const { return m_kLuaState.get(); }
  std::weak_ptr<platform::ScriptVm> LuaStateRef() const { return m_kLuaState; }
  UpdateScreen* UIScript() const { return m_UIScript.Get(); }
  void SetUIScript(UpdateScreen* pScreen) { m_UIScript = pScreen; }

  // Switches the update screen when one is set; otherwise nothing.
  void updateStatus(HotupdateState kState, std::function<void()> kCallbck,
                    std::vector<std::any> kArgs);
  void InitLuaPath() {}
  // Opens the four native modules into the VM (nothing calls it).
  void OpenLibs();

  // The script globals "ApplicationFocusTrue" / "ApplicationFocusFalse", held after "Main" ran;
  // scripts may replace them.
  platform::ScriptFunction m_kApplicationFocusTrue;
  platform::ScriptFunction m_kApplicationFocusFalse;

  // Whether the start called the scripts' Main; and the first error logged while the start ran
  // ("" when none), the reason a start that did not reach Main failed.
  bool MainReached() const { return m_bMainReached; }
  std::string StartFailure() const;

  // Status texts of the start.
  static constexpr const char* kLoadingText = "加载本地资源中";
  static constexpr const char* kReadingConfigText = "读取本地配置中";

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;
  void OnLateUpdate(float dt) override;
  void OnDestroy() override;

 private:
  platform::Routine libLoader();
  platform::Routine StartMain();
  // TableConfig.SetTableConfigStr(TableConfig[, text]) as a method call.
  void HandTableConfig(const std::optional<std::string>& kText);

  // Keeps the first error line logged from the first frame until Main is called.
  void WatchStart();
  void EndStartWatch();

  std::shared_ptr<platform::ScriptVm> m_kLuaState;
  std::unique_ptr<platform::ConsoleSubscription> m_pStartWatch;
  std::shared_ptr<std::string> m_pStartFailure = std::make_shared<std::string>();
  bool m_bMainReached = false;
  platform::Ref<UpdateScreen> m_UIScript;
  platform::ScriptFunction m_kUpdateFunc;
  platform::ScriptFunction m_kDestroyFunc;
  bool m_bCloseDeferred = false;
};

}  // namespace app
