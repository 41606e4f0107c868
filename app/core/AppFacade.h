// The application's facade: the single instance of the manager registry and message controller,
// with cached accessors for the managers every part of the client reaches.
#pragma once

#include "app/core/Facade.h"

namespace net {
class NetworkManager;
}

namespace app {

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

  // Each accessor answers its cached manager while it is alive, else asks GetManager again and
  // keeps the answer (which may be null). The manager types are completed by their own headers,
  // so include the manager's header where its accessor is called.
  LogManager* LogMgr();
  template <class T = ResourceManager>
  T* ResMgr() { return Cached<T>(m_ResMgr); }
  template <class T = AssetBundleManager>
  T* ABMgr() { return Cached<T>(m_ABMgr); }
  template <class T = net::NetworkManager>
  T* NetworkMgr() { return Cached<T>(m_NetworkMgr); }
  template <class T = LuaManager>
  T* LuaMgr() { return Cached<T>(m_LuaMgr); }
  template <class T = LanguageManager>
  T* LanMgr() { return Cached<T>(m_lanMgr); }
  template <class T = DataManager>
  T* DataMgr() { return Cached<T>(m_dataMgr); }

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
};

}  // namespace app
