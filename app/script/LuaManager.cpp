/*
 * Brings the script VM up in stages and then passes frame, focus and shutdown events to script
 * functions. OnStart creates the VM and starts libLoader, which binds the API, starts the VM and
 * hands over to StartMain; that runs the main file, delivers the configuration table and calls the
 * global Main. The waits for a frame follow each status text. While this runs, a console
 * subscription records the first error as the start's failure reason. The script functions held
 * here belong to the VM, so Close releases them before closing it and waits while a script is
 * running.
 */
#include "app/script/LuaManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/config/AppConst.h"
#include "app/core/AppFacade.h"
#include "app/files/FileUtils.h"
#include "app/files/TextEncoding.h"
#include "app/log/AppLog.h"
#include "app/script/GZipRoutine.h"
#include "app/script/ScriptApi.h"
#include "app/script/ScriptSource.h"
#include "app/startup/PlatformServices.h"
#include "platform_api/scene/World.h"

namespace app {

namespace {

// Script failures and start problems are logged at error level.
void LogScriptError(const std::string& strText) { applog::Error(strText); }

// The message of a console line: the text between the level prefix line and the time line of a
// composed log line, or the whole line; its first line only.
std::string MessageOf(const std::string& strLine) {
  // For "E\nmsg\ntime" the newlines are at 1 and 5, so substr(2, 3) leaves "msg". With a single
  // newline first equals last, and only the cut at the first newline applies.
  std::string text = strLine;
  const std::size_t first = text.find('\n');
  const std::size_t last = text.rfind('\n');
  if (first != std::string::npos && last > first) text = text.substr(first + 1, last - first - 1);
  if (const std::size_t nl = text.find('\n'); nl != std::string::npos) text.erase(nl);
  return text;
}

}  // namespace

void LuaManager::WatchStart() {
  // The callback holds its own reference to the string instead of this manager, and StartFailure
  // reads the same string after the subscription has ended.
  std::shared_ptr<std::string> failure = m_pStartFailure;
  m_pStartWatch = std::make_unique<platform::ConsoleSubscription>(
      [failure](const std::string& strText, const std::string&, platform::LogKind eKind) {
        if (eKind == platform::LogKind::Log || eKind == platform::LogKind::Warning) return;
        // Only an empty slot is filled, so later errors, often consequences of the first, do not
        // replace it.
        if (failure->empty()) *failure = MessageOf(strText);
      });
}

void LuaManager::EndStartWatch() { m_pStartWatch.reset(); }

std::string LuaManager::StartFailure() const { return *m_pStartFailure; }

void LuaManager::OnStart() {
  // Must come before the VM is created, so that a creation failure is also recorded.
  WatchStart();
  try {
    m_kLuaState = std::make_shared<platform::ScriptVm>();
  } catch (const std::exception& e) {
    LogScriptError(std::string("Script VM creation failed: ") + e.what());
    return;
  }
  m_kLuaState->SetErrorSink(&LogScriptError);
  m_kLuaState->SetFileReader(&ReadScriptFile);
  m_kLuaState->SetSearchPaths({AppConst::ResDir() + "Lua/?.lua"});
  StartRoutine(libLoader(), "libLoader");
}

platform::Routine LuaManager::libLoader() {
  bool bStarted = false;
  try {
    m_kLuaState->OpenNativeModules();
    m_kLuaState->ClearStack();
    BindScriptApi(*m_kLuaState);
    m_kLuaState->Start();
    bStarted = true;
  } catch (const std::exception& e) {
    LogScriptError(std::string("Script VM start failed: ") + e.what());
  }
  if (!bStarted) {
    // The next run downloads the update again.
    const std::string persistent = AppConst::AssetBundlePatchDir() + "/";
    // The path is captured by value because the callback runs when the button is pressed, after
    // this routine has returned. StartMain is never started on this branch.
    updateStatus(HotupdateState::ResError,
                 [persistent] {
                   FileUtils::SafeDeleteDirectory(persistent);
                   PlatformServices::PlatformBridge().QuitGame();
                 },
                 {});
    co_return;
  }
  updateStatus(HotupdateState::Text, {}, {std::string(kLoadingText)});
  co_await platform::NextFrame{};
  StartRoutine(StartMain(), "StartMain");
}

platform::Routine LuaManager::StartMain() {
  const std::string tablePath = AppConst::AssetBundlePatchDir() + "/common.table";
  DoFile("Main");
  std::error_code ec;
  // The error_code overload does not throw; a path that cannot be examined counts as no table.
  if (std::filesystem::is_regular_file(tablePath, ec)) {
    std::ifstream in(tablePath, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    bool bHanded = false;
    // bHanded lives in this routine's frame, which stays alive across the wait, so the callback
    // may refer to it. It remains false when decompression reports an error, and the call below
    // then delivers an empty configuration.
    co_await DecompressGZipAsync(
        std::move(bytes),
        [this, &bHanded](std::vector<std::uint8_t> text) {
          bHanded = true;
          HandTableConfig(SanitizeUtf8(
              std::string_view(reinterpret_cast<const char*>(text.data()), text.size())));
        },
        [](const std::string& strError) {
          LogScriptError("Read common.table failed: " + strError);
        });
    if (!bHanded) HandTableConfig(std::nullopt);  // a damaged table: the scripts start without it
  } else {
    HandTableConfig(std::nullopt);
  }
  updateStatus(HotupdateState::Text, {}, {std::string(kReadingConfigText)});
  co_await platform::NextFrame{};
  if (platform::ScriptFunction main = GetFunction("Main")) {
    // Set before the call, so MainReached is already true while Main runs. Ending the watch first
    // as well keeps errors raised inside Main out of StartFailure.
    m_bMainReached = true;
    EndStartWatch();
    main.Call();
  } else {
    // Logged before the watch ends, so it becomes the failure reason unless an earlier error took
    // the slot.
    LogScriptError("The script function Main is missing");
    EndStartWatch();
  }
  // Looked up only after Main has run, so functions that Main itself defines are found too. Until
  // then the held functions are empty and OnUpdate calls nothing.
  m_kDestroyFunc = GetFunction("Destroy");
  m_kUpdateFunc = GetFunction("Update");
  m_kApplicationFocusTrue = GetFunction("ApplicationFocusTrue");
  m_kApplicationFocusFalse = GetFunction("ApplicationFocusFalse");
  co_await platform::NextFrame{};
}

void LuaManager::HandTableConfig(const std::optional<std::string>& kText) {
  if (m_kLuaState == nullptr) return;
  platform::ScriptTable config = m_kLuaState->GetTable("TableConfig");
  platform::ScriptFunction set =
      config ? config.GetFunction("SetTableConfigStr") : platform::ScriptFunction();
  if (!set) {
    LogScriptError("The script function TableConfig.SetTableConfigStr is missing");
    return;
  }
  if (kText) {
    // The table goes first as the method's self. Without a text it is the only argument, so the
    // script sees nil for the text.
    set.Call(config, *kText);
  } else {
    set.Call(config);
  }
}

void LuaManager::OnUpdate(float dt) {
  // A postponed close comes before the Update call: it empties m_kUpdateFunc, so the test below
  // fails and no call enters a closed VM. If a script is still running, Close simply postpones
  // itself again.
  if (m_bCloseDeferred) Close();
  if (m_kUpdateFunc) m_kUpdateFunc.Call(dt);
}

void LuaManager::OnLateUpdate(float) {
  if (m_bCloseDeferred) Close();
}

void LuaManager::OnDestroy() {
  // The script's Destroy needs a live VM, so it runs before Close.
  if (m_kDestroyFunc) m_kDestroyFunc.Call();
  m_kDestroyFunc.Release();
  Close();
}

std::vector<platform::ScriptValue> LuaManager::DoFile(const std::string& filename) {
  if (m_kLuaState == nullptr) return {};
  // A file that could not run and one that returned nothing both give an empty list.
  return m_kLuaState->DoFile(filename).value_or(std::vector<platform::ScriptValue>());
}

std::optional<std::vector<platform::ScriptValue>> LuaManager::CallFunction(
    const std::string& funcName, const std::vector<platform::ScriptValue>& args) {
  if (m_kLuaState == nullptr) return std::nullopt;
  return m_kLuaState->CallFunction(funcName, args);
}

platform::ScriptFunction LuaManager::GetFunction(const std::string& strFuncName) const {
  if (m_kLuaState == nullptr) return {};
  return m_kLuaState->GetFunction(strFuncName);
}

void LuaManager::DoApplicationFocus(bool isFocus) {
  const platform::ScriptFunction& f = isFocus ? m_kApplicationFocusTrue : m_kApplicationFocusFalse;
  if (f) f.Call();
}

void LuaManager::LuaGC() {
  if (m_kLuaState != nullptr) m_kLuaState->Collect();
}

void LuaManager::Close() {
  if (platform::ScriptVm::InScriptCall()) {  // closing a running VM would pull the stack away
    m_bCloseDeferred = true;
    // Dropped at once, so Update is not called again between this request and the real close.
    m_kUpdateFunc.Release();
    return;
  }
  m_bCloseDeferred = false;
  m_kUpdateFunc.Release();
  m_kDestroyFunc.Release();
  m_kApplicationFocusTrue.Release();
  m_kApplicationFocusFalse.Release();
  if (m_kLuaState != nullptr) {
    // Moving the pointer out first makes LuaState null while the VM closes, so calls back into
    // this manager find no VM. A second Close then has nothing left to do.
    std::shared_ptr<platform::ScriptVm> vm = std::move(m_kLuaState);
    vm->Close();
  }
}

void LuaManager::updateStatus(HotupdateState kState, std::function<void()> kCallbck,
                              std::vector<std::any> kArgs) {
  if (UpdateScreen* screen = UIScript())
    screen->SetState(kState, std::move(kCallbck), std::move(kArgs));
}

void LuaManager::OpenLibs() {
  if (m_kLuaState == nullptr) return;
  try {
    m_kLuaState->OpenNativeModules();
  } catch (const std::exception& e) {
    LogScriptError(e.what());
  }
}

}  // namespace app
