#include "network/NetworkInstall.h"

#include <memory>

#include "app/core/AppFacade.h"
#include "app/script/ScriptApi.h"
#include "app/startup/PlatformServices.h"
#include "network/NetworkScriptApi.h"
#include "network/net/NetworkManager.h"
#include "network/platform/PlatformBridge.h"

namespace net {

void AddNetworkScriptBinders() {
  app::AddScriptBinder(&BindNetworkManager);
  app::AddScriptBinder(&BindPlatformHelper);
  app::AddScriptBinder(&BindSDKManager);
}

void InstallNetworkServices() {
  app::PlatformServices::SetPlatformBridge(std::make_shared<PlatformBridge>());
  app::PlatformServices::SetNetworkManagerRegistrar(
      [] { app::AppFacade::Instance().AddManager<NetworkManager>(); });
  AddNetworkScriptBinders();
}

}  // namespace net
