// The scripts' HTTP queue: JSON POSTs, enciphered POSTs and GETs, all started at once, whose
// replies are handed on strictly in the order the requests were queued. A failed attempt
// (transport failure, time-out, HTTP status >= 400, or no response header) is retried at the head
// of the queue up to 3 times; after the 4th failure the request is dropped with a warning naming
// its method and address (never its query, body or cookie). Replies go to the request's script
// function, or to the global "Network.OnHttpRequestCb" when it has none; "Network.OnNoHttpRequest"
// follows each time the queue runs empty.
//
// Cookies are kept per origin (scheme, host and port of the final address): the last
// "SET-COOKIE" of that origin's replies, cut at the first "; ", sent as "Cookie" only on POSTs to
// the same origin, and never logged.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "app/cache/Pool.h"
#include "platform_api/routine/Routine.h"
#include "platform_api/scene/Component.h"
#include "platform_api/script/ScriptCore.h"
#include "platform_api/web/WebRequest.h"

namespace net {

class HttpNetworkHandler : public platform::Component {
 public:
  // A queued request: its web request, attempts so far, the reply's callback, and whether the
  // body is enciphered and the reply to be deciphered.
  class WWWRequest : public app::IRecycleableObj {
   public:
    std::shared_ptr<platform::WebRequest> mWWW;
    int mRetryCount = 0;
    int mMaxRetryCount = 3;
    platform::ScriptValue mCallbackFunc;
    bool mEncry = true;

    const std::shared_ptr<platform::WebRequest>& WWWObj() const { return mWWW; }
    void SetWWWObj(std::shared_ptr<platform::WebRequest> www) { mWWW = std::move(www); }
    const platform::ScriptValue& CallbackFunc() const { return mCallbackFunc; }
    void SetCallbackFunc(platform::ScriptValue f) { mCallbackFunc = std::move(f); }
    bool Encry() const { return mEncry; }
    void SetEncry(bool b) { mEncry = b; }

    // Releases the web request (stopping its transfer while it runs) and clears the attempts.
    void Reset();
    void OnReuse() override {}
    void OnRecyle() override { Reset(); }
  };

  static constexpr const char* kReplyCallback = "Network.OnHttpRequestCb";
  static constexpr const char* kEmptyCallback = "Network.OnNoHttpRequest";
  static constexpr const char* kDecipherFailed = "decipher failed";

  virtual void Request(const std::string& strURL, const std::string& strBody,
                       const platform::ScriptValue& kFunc);
  virtual void RequestNeedEncry(const std::string& strURL, const std::string& strBody,
                                const platform::ScriptValue& kFunc);
  virtual void RequestGet(const std::string& strURL, const platform::ScriptValue& kFunc);
  // Forgets every queued request (their transfers finish unseen) and restarts the request task.
  void Restart();

  // XXTEA under the key, then Base64; "" stays "".
  static std::string Encipher(const std::string& strText, const std::string& strKey);
  // The reverse; no value when the text is not Base64 or fails the length check.
  static std::optional<std::string> Decipher(const std::string& strText, const std::string& strKey);

  std::deque<std::shared_ptr<WWWRequest>> mRequestList;
  std::unique_ptr<app::Pool<WWWRequest>> mRequestPool;
  // Sent with every POST ("Content-Type"); the origin's cookie is added per request.
  platform::WebHeaders mHeader;
  // The cookie stored last, of whichever origin.
  std::string mHeaderCookie;
  // The headers a POST to that address carries.
  platform::WebHeaders PostHeaders(const std::string& strURL) const;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void Enqueue(std::shared_ptr<platform::WebRequest> www, const platform::ScriptValue& kFunc,
               bool bEncry);
  platform::Routine RequestTask();
  void HandleReply(WWWRequest& req);
  void Reissue(WWWRequest& req);
  void CallScript(const char* strGlobal, std::vector<platform::ScriptValue> args);

  std::map<std::string, std::string> m_kCookies;  // origin -> "name=value"
  bool m_bStarted = false;
  int m_iGeneration = 0;
};

}  // namespace net
