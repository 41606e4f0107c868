// The scripts' HTTP request manager: forwards to the queue component on its own object, which it
// adds when it is created and there is none.
#pragma once

#include "app/core/Manager.h"
#include "app/core/NetworkServices.h"
#include "network/net/HttpNetworkHandler.h"
#include "platform_api/core/Object.h"

namespace net {

class NetworkManager : public app::Manager, public app::IHttpRequestManager {
 public:
  void DoPost(const std::string& strUrl, const std::string& strBody,
              const platform::ScriptValue& kCallbackFunc) override;
  void DoPostNeedEncry(const std::string& strUrl, const std::string& strBody,
                       const platform::ScriptValue& kCallbackFunc) override;
  void DoGetNoEncry(const std::string& strUrl, const platform::ScriptValue& kCallbackFunc);
  // Empties the queue and restarts it, when the queue component exists.
  void RestHandler() override;

  HttpNetworkHandler* Handler() const { return mHttpNetworkHandler.Get(); }

 protected:
  void OnCreate() override;

 private:
  HttpNetworkHandler* Live(const char* strWhat) const;
  platform::Ref<HttpNetworkHandler> mHttpNetworkHandler;
};

}  // namespace net
