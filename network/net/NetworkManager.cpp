/*
 * Passes HTTP requests on to a queue component on the same object, which is found or added at
 * creation and looked up through a Ref at each call.
 */
#include "network/net/NetworkManager.h"

#include "app/log/AppLog.h"
#include "platform_api/scene/SceneObject.h"

namespace net {

void NetworkManager::OnCreate() {
  HttpNetworkHandler* handler = GetObject().GetComponent<HttpNetworkHandler>();
  // Added only when there is none, so an existing queue is shared.
  if (handler == nullptr) handler = GetObject().AddComponent<HttpNetworkHandler>();
  mHttpNetworkHandler = handler;
}

// Logs the missing component under the caller's name and returns null; the caller then skips the
// request, and kCallbackFunc is not called.
HttpNetworkHandler* NetworkManager::Live(const char* strWhat) const {
  HttpNetworkHandler* handler = mHttpNetworkHandler.Get();
  if (handler == nullptr)
    app::applog::Error(std::string("NetworkManager.") + strWhat + ": the request queue is gone");
  return handler;
}

void NetworkManager::DoPost(const std::string& strUrl, const std::string& strBody,
                            const platform::ScriptValue& kCallbackFunc) {
  if (HttpNetworkHandler* h = Live("DoPost")) h->Request(strUrl, strBody, kCallbackFunc);
}

void NetworkManager::DoPostNeedEncry(const std::string& strUrl, const std::string& strBody,
                                     const platform::ScriptValue& kCallbackFunc) {
  if (HttpNetworkHandler* h = Live("DoPostNeedEncry"))
    h->RequestNeedEncry(strUrl, strBody, kCallbackFunc);
}

void NetworkManager::DoGetNoEncry(const std::string& strUrl,
                                  const platform::ScriptValue& kCallbackFunc) {
  if (HttpNetworkHandler* h = Live("DoGetNoEncry")) h->RequestGet(strUrl, kCallbackFunc);
}

void NetworkManager::RestHandler() {
  // Skips Live, so a restart without a queue component logs no error.
  if (HttpNetworkHandler* h = mHttpNetworkHandler.Get()) h->Restart();
}

}  // namespace net
