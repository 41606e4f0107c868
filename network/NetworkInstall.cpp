#include "network/NetworkInstall.h"

#include <memory>

#include "app/core/AppFacade.h"
#include "app/script/ScriptApi.h"
#include "app/startup/PlatformServices.h"
#include "network/ScriptApi.h"
#include "network/hotupdate/Patching.h"
#include "network/net/GSNetManager.h"
#include "network/net/NetworkManager.h"
#include "network/platform/PlatformBridge.h"
#include "platform_api/scene/SceneObject.h"

namespace net {

void AddNetworkScriptBinders() {
  app::AddScriptBinder(&BindNetworkManager);
  app::AddScriptBinder(&BindNetManager);
  app::AddScriptBinder(&BindPlatformHelper);
  app::AddScriptBinder(&BindSDKManager);
}

void InstallNetworkServices() {
  app::PlatformServices::SetPlatformBridge(std::make_shared<PlatformBridge>());
  // The HTTP queue, then the game-server connection.
  app::PlatformServices::SetNetworkManagerRegistrar([] {
    app::AppFacade::Instance().AddManager<NetworkManager>();
    app::AppFacade::Instance().AddManager<GSNetManager>();
  });
  app::PlatformServices::SetHotUpdateProvider([](platform::SceneObject& kRoot) -> app::IHotUpdate* {
    return kRoot.GetOrAddComponent<Patching>();
  });
  AddNetworkScriptBinders();
}

}  // namespace net
