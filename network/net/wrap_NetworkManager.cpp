// Script view of the HTTP request manager and its queue component.
#include "app/core/Manager.h"
#include "network/ScriptApi.h"
#include "network/net/HttpNetworkHandler.h"
#include "network/net/NetworkManager.h"
#include "platform_api/script/ScriptVm.h"

namespace net {
namespace {

namespace script = platform::script;

// The member functions are bound directly, as their arguments need no change on the way. Handler()
// is not listed, so this table gives scripts no way from the manager to its queue.
const luaL_Reg kManagerMethods[] = {
    {"DoPost", script::Method<&NetworkManager::DoPost>},
    {"DoPostNeedEncry", script::Method<&NetworkManager::DoPostNeedEncry>},
    {"DoGetNoEncry", script::Method<&NetworkManager::DoGetNoEncry>},
    {"RestHandler", script::Method<&NetworkManager::RestHandler>},
    {nullptr, nullptr},
};

// Calls made here go straight to the queue component, past the manager and its check that the
// component still exists.
const luaL_Reg kHandlerMethods[] = {
    {"Request", script::Method<&HttpNetworkHandler::Request>},
    {"RequestNeedEncry", script::Method<&HttpNetworkHandler::RequestNeedEncry>},
    {"RequestGet", script::Method<&HttpNetworkHandler::RequestGet>},
    {nullptr, nullptr},
};

}  // namespace

// Both classes register methods only, and each names its script base: platform::Component for the
// queue, app::Manager for the manager.
void BindNetworkManager(platform::ScriptVm& vm) {
  vm.RegisterClass<HttpNetworkHandler, platform::Component>(
      {"HttpNetworkHandler", kHandlerMethods});
  vm.RegisterClass<NetworkManager, app::Manager>({"NetworkManager", kManagerMethods});
}

}  // namespace net
