/*
 * Backs the manager lookup, the controller that messages pass through and the remembered root
 * object. The controller is built once and kept, because InitFramework does nothing when one
 * exists.
 */
#include "app/core/Facade.h"

#include "app/core/Controller.h"
#include "app/core/Message.h"
#include "platform_api/scene/World.h"

namespace app {

// Inside the constructor this resolves to Facade's own InitFramework, even when a subclass
// overrides it.
Facade::Facade() { InitFramework(); }

void Facade::InitFramework() {
  if (!m_kController) m_kController = std::make_unique<app::Controller>();
}

platform::Component* Facade::FindManager(const std::string& strKey) const {
  auto it = m_kMgrList.find(strKey);
  return it == m_kMgrList.end() ? nullptr : it->second.Get();
}

void Facade::SendCommand(const std::string& kMsg, std::any kBody) {
  // The message lives on this stack frame, so a receiver must not keep a reference to it after
  // OnMessage.
  Message message(kMsg, std::move(kBody));
  Controller().ExecuteCommand(message);
}

IController& Facade::Controller() {
  if (!m_kController) InitFramework();
  return *m_kController;
}

platform::SceneObject* Facade::AppGameMgr() {
  if (platform::SceneObject* root = m_kGameMgr.Get()) return root;
  platform::World* world = platform::World::Current();
  platform::SceneObject* root = world ? world->FindWithTag("GameMain") : nullptr;
  m_kGameMgr = platform::Ref<platform::SceneObject>(root);
  return root;
}

}  // namespace app
