// What the framework calls of the network subsystem's managers. Start-up registers them with the
// facade under their type names; the framework finds them by those names, so it needs no more of
// them than this: the HTTP request manager implements IHttpRequestManager, and the game-server
// connection is handed to scripts as the component it is.
#pragma once

#include <string>

#include "platform_api/script/ScriptCore.h"

namespace app {

inline constexpr const char* kHttpManagerName = "NetworkManager";
inline constexpr const char* kGameServerManagerName = "GSNetManager";

class IHttpRequestManager {
 public:
  virtual ~IHttpRequestManager() = default;
  // Queues a JSON POST of the body to the address; the reply goes to the callback when it is a
  // script function, to the scripts' global HTTP handler when there is none.
  virtual void DoPost(const std::string& strUrl, const std::string& strBody,
                      const platform::ScriptValue& kCallbackFunc) = 0;
  // The same with the body enciphered and the reply deciphered.
  virtual void DoPostNeedEncry(const std::string& strUrl, const std::string& strBody,
                               const platform::ScriptValue& kCallbackFunc) = 0;
  // Empties the request queue and restarts it.
  virtual void RestHandler() = 0;
};

}  // namespace app
