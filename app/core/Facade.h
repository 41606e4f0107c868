// The manager registry and the message controller. Managers are components on the root object
// (the object tagged "GameMain"), registered under the simple name of their type. The registry
// holds them through weak handles: a manager destroyed without RemoveManager reads as missing.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>

#include "app/core/IController.h"
#include "platform_api/core/Object.h"
#include "platform_api/core/TypeName.h"
#include "platform_api/scene/SceneObject.h"

namespace app {

class Facade {
 public:
  Facade();
  virtual ~Facade() = default;
  Facade(const Facade&) = delete;
  Facade& operator=(const Facade&) = delete;

  virtual void InitFramework();

  // The registered manager of type T, or a new component of T on the root object (its creation
  // hook runs before the entry exists). Null when there is no root object.
  template <class T>
  T* AddManager();
  // The registered manager of type T, or null; never creates one.
  template <class T>
  T* GetManager() const;
  // The manager registered under that type name ("NetworkManager"), for managers known only by an
  // interface; null when the key is absent or its manager is gone.
  platform::Component* FindManager(const std::string& strKey) const;
  // Destroys the registered manager of type T and removes its entry.
  template <class T>
  void RemoveManager();

  // Delivers the message at once: every receiver has handled it when the call returns.
  void SendCommand(const std::string& kMsg, std::any kBody = {});
  IController& Controller();
  // The object tagged "GameMain"; searched for again only once the remembered one is gone.
  platform::SceneObject* AppGameMgr();

 protected:
  std::map<std::string, platform::Ref<platform::Component>> m_kMgrList;
  std::unique_ptr<IController> m_kController;
  platform::Ref<platform::SceneObject> m_kGameMgr;
};

template <class T>
T* Facade::AddManager() {
  const std::string key = platform::SimpleTypeName<T>();
  if (platform::Component* found = FindManager(key)) return dynamic_cast<T*>(found);
  platform::SceneObject* root = AppGameMgr();
  if (root == nullptr) return nullptr;
  T* manager = root->AddComponent<T>();
  m_kMgrList[key] = platform::Ref<platform::Component>(manager);
  return manager;
}

template <class T>
T* Facade::GetManager() const {
  return dynamic_cast<T*>(FindManager(platform::SimpleTypeName<T>()));
}

template <class T>
void Facade::RemoveManager() {
  auto it = m_kMgrList.find(platform::SimpleTypeName<T>());
  if (it == m_kMgrList.end()) return;
  if (platform::Component* c = it->second.Get()) c->Destroy();
  m_kMgrList.erase(it);
}

}  // namespace app
