// The application's facade: the single instance of the manager registry and message controller,
// with cached accessors for the managers every part of the client reaches.
#pragma once

#include <memory>

#include "app/core/Facade.h"

namespace net {
class NetworkManager;
}

namespace app {

class AppCmds;
class LogManager;
class ResourceManager;
class AssetBundleManager;
class LuaManager;
class LanguageManager;
class DataManager;

class AppFacade : public Facade {
 public:
  // Made on first use; lives for the run.
  static AppFacade& Instance();
  // Drops the instance so the next Instance() starts empty (tests).
  static void ResetInstance();

  void InitFramework() override;

  // Limits of the nice-device test.
  static constexpr int m_NiceDeviceLevel = 50;
  static constexpr int m_NiceProcessorFrequency = 4000;  // MHz
  static constexpr float m_ScreenWidth = 2160.0f;
  static constexpr float m_ScreenHeight = 1080.0f;

  // Creates the start-up command once, sends "StartUp" (the managers are registered inside this
  // call), then removes that name, so start-up runs once per run; on a device that is not nice
  // the global shader ceiling becomes 400.
  void StartUp();
  // Shader level >= 50, processor >= 4000 MHz, screen not wider than 2160 nor higher than 1080.
  static bool IsNiceDevice();
  // The start-up command, made by the first StartUp.
  AppCmds* StartUpCommand() const { return m_kAppCmds.get(); }

  // Each accessor answers its cached manager while it is alive, else asks GetManager again and
  // keeps the answer (which may be null). The manager types are completed by their own headers,
  // so include the manager's header where its accessor is called.
  LogManager* LogMgr();
  template <class T = ResourceManager>
  T* ResMgr() {
    return Cached<T>(m_ResMgr);
  }
  template <class T = AssetBundleManager>
  T* ABMgr() {
    return Cached<T>(m_ABMgr);
  }
  template <class T = net::NetworkManager>
  T* NetworkMgr() {
    return Cached<T>(m_NetworkMgr);
  }
  template <class T = LuaManager>
  T* LuaMgr() {
    return Cached<T>(m_LuaMgr);
  }
  template <class T = LanguageManager>
  T* LanMgr() {
    return Cached<T>(m_lanMgr);
  }
  template <class T = DataManager>
  T* DataMgr() {
    return Cached<T>(m_dataMgr);
  }

 protected:
  AppFacade();
  template <class T>
  T* Cached(platform::Ref<platform::Component>& kRef) {
    if (platform::Component* c = kRef.Get()) return dynamic_cast<T*>(c);
    T* found = GetManager<T>();
    kRef = platform::Ref<platform::Component>(found);
    return found;
  }

 private:
  platform::Ref<platform::Component> m_LogMgr;
  platform::Ref<platform::Component> m_ResMgr;
  platform::Ref<platform::Component> m_ABMgr;
  platform::Ref<platform::Component> m_NetworkMgr;
  platform::Ref<platform::Component> m_LuaMgr;
  platform::Ref<platform::Component> m_lanMgr;
  platform::Ref<platform::Component> m_dataMgr;
  std::shared_ptr<AppCmds> m_kAppCmds;
};

}  // namespace app
