/*
 * Carries HTTP requests from the scripts to the web service and the replies back. The public
 * request methods start a transfer and queue a pooled record through Enqueue; the RequestTask
 * routine waits on the front record, then hands it to HandleReply, retries it through Reissue or
 * drops it. Script callbacks run inside that routine and may call Restart, so m_iGeneration tells
 * a running task that it has been superseded.
 */
#include "network/net/HttpNetworkHandler.h"

#include "app/config/AppConst.h"
#include "app/core/AppFacade.h"
#include "app/log/AppLog.h"
#include "app/script/LuaManager.h"
#include "platform_api/crypto/Base64.h"
#include "platform_api/crypto/Xxtea.h"
#include "platform_api/scene/World.h"

namespace net {

// The callback and mEncry are left as they are, because Enqueue sets both on a reused record.
// World::Current() may be null, and then the transfer is released without an abort.
void HttpNetworkHandler::WWWRequest::Reset() {
  if (mWWW && !mWWW->IsDone()) {
    if (platform::World* world = platform::World::Current()) platform::Web::Of(*world).Abort(mWWW);
  }
  mWWW.reset();
  mRetryCount = 0;
}

std::string HttpNetworkHandler::Encipher(const std::string& strText, const std::string& strKey) {
  if (strText.empty()) return {};
  return platform::base64::Encode(platform::xxtea::Encrypt(std::string_view(strText), strKey));
}

std::optional<std::string> HttpNetworkHandler::Decipher(const std::string& strText,
                                                        const std::string& strKey) {
  std::optional<std::string> bytes = platform::base64::Decode(strText);
  if (!bytes) return std::nullopt;
  return platform::xxtea::Decrypt(std::string_view(*bytes), strKey);
}

void HttpNetworkHandler::OnCreate() {
  mRequestPool = std::make_unique<app::Pool<WWWRequest>>(5);
  mHeader["Content-Type"] = "application/json";
}

void HttpNetworkHandler::OnStart() {
  m_bStarted = true;
  StartRoutine(RequestTask(), "RequestTask");
}

platform::WebHeaders HttpNetworkHandler::PostHeaders(const std::string& strURL) const {
  // A copy, so one origin's cookie never gets into mHeader and from there to another origin.
  platform::WebHeaders headers = mHeader;
  auto it = m_kCookies.find(platform::Web::OriginOf(strURL));
  if (it != m_kCookies.end()) headers["Cookie"] = it->second;
  return headers;
}

void HttpNetworkHandler::Enqueue(std::shared_ptr<platform::WebRequest> www,
                                 const platform::ScriptValue& kFunc, bool bEncry) {
  std::shared_ptr<WWWRequest> req = mRequestPool->Get();
  req->SetWWWObj(std::move(www));
  req->SetCallbackFunc(kFunc);
  req->SetEncry(bEncry);
  mRequestList.push_back(std::move(req));
}

void HttpNetworkHandler::Request(const std::string& strURL, const std::string& strBody,
                                 const platform::ScriptValue& kFunc) {
  Enqueue(platform::Web::Of(GetWorld()).Post(strURL, strBody, PostHeaders(strURL)), kFunc, false);
}

void HttpNetworkHandler::RequestNeedEncry(const std::string& strURL, const std::string& strBody,
                                          const platform::ScriptValue& kFunc) {
  const std::string body = Encipher(strBody, app::AppConst::EncryptKey());
  Enqueue(platform::Web::Of(GetWorld()).Post(strURL, body, PostHeaders(strURL)), kFunc, true);
}

void HttpNetworkHandler::RequestGet(const std::string& strURL, const platform::ScriptValue& kFunc) {
  Enqueue(platform::Web::Of(GetWorld()).Get(strURL, {}), kFunc, false);
}

// Raising the generation matters when a script callback calls this from inside RequestTask: the
// old task sees the change after the callback and ends instead of serving the new queue. Before
// OnStart no task is started here, since OnStart starts it.
void HttpNetworkHandler::Restart() {
  // The records are dropped with their requests: the transfers run to their end unseen.
  mRequestList.clear();
  ++m_iGeneration;
  StopRoutine("RequestTask");
  if (m_bStarted) StartRoutine(RequestTask(), "RequestTask");
}

void HttpNetworkHandler::Reissue(WWWRequest& req) {
  const platform::WebRequest& old = *req.mWWW;
  platform::Web& web = platform::Web::Of(GetWorld());
  // The stored request is sent again as it stands: an enciphered body is not enciphered twice, and
  // the headers keep the cookie of the first attempt.
  std::shared_ptr<platform::WebRequest> again =
      old.strMethod == "POST" ? web.Post(old.strUrl, old.strRequestBody, old.kRequestHeaders)
                              : web.Get(old.strUrl, old.kRequestHeaders);
  // Assigned last, because old refers to the request that this may free.
  req.mWWW = std::move(again);
}

platform::Routine HttpNetworkHandler::RequestTask() {
  // A script callback may restart the queue; this task then ends where it stands.
  const int generation = m_iGeneration;
  for (;;) {
    if (generation != m_iGeneration) co_return;
    if (mRequestList.empty()) {
      co_await platform::NextFrame{};
      continue;
    }
    std::shared_ptr<WWWRequest> head = mRequestList.front();
    while (!head->mWWW->IsDone()) co_await platform::NextFrame{};
    // Taken out before the callback, so requests queued or a Restart made there act on a list
    // without this record.
    mRequestList.pop_front();
    const platform::WebRequest& www = *head->mWWW;
    if (!www.responseHeaders.empty() && www.strError.empty()) {
      HandleReply(*head);
      mRequestPool->Recyle(head);
      if (generation != m_iGeneration) co_return;
    } else if (++head->mRetryCount <= head->mMaxRetryCount) {
      // The count is 1, 2 or 3 here; 4 goes to the drop below. Going back to the front keeps the
      // reply order.
      Reissue(*head);
      mRequestList.push_front(head);
    } else {
      app::applog::Warning("HTTP " + www.strMethod + " " + platform::Web::LoggableUrl(www.strUrl) +
                           " failed " + std::to_string(head->mRetryCount) +
                           " times, dropped: " + www.strError);
      // Comes last, because www refers to the request that Reset lets go. A dropped request's own
      // callback is not called.
      head->Reset();
    }
    if (mRequestList.empty()) CallScript(kEmptyCallback, {platform::ScriptValue(this)});
  }
}

void HttpNetworkHandler::HandleReply(WWWRequest& req) {
  const platform::WebRequest& www = *req.mWWW;
  if (auto it = www.responseHeaders.find("SET-COOKIE"); it != www.responseHeaders.end()) {
    std::string cookie = it->second;
    // "sid=1; Path=/" is kept as "sid=1".
    if (const std::size_t cut = cookie.find("; "); cut != std::string::npos) cookie.resize(cut);
    const std::string origin =
        platform::Web::OriginOf(www.strFinalUrl.empty() ? www.strUrl : www.strFinalUrl);
    if (!origin.empty()) {
      m_kCookies[origin] = cookie;
      mHeaderCookie = cookie;
    }
  }
  // RequestTask passes on only replies without a transport error, so the script gets an error text
  // from here just when deciphering fails; such a reply is not retried.
  std::string error = www.strError;
  std::string text = www.strBody;
  if (req.mEncry) {
    std::optional<std::string> plain = Decipher(text, app::AppConst::EncryptKey());
    if (plain) {
      text = std::move(*plain);
    } else {
      error = kDecipherFailed;
      text.clear();
    }
  }
  // A callback that is not a script function is not called.
  if (!req.mCallbackFunc.IsNil()) {
    if (req.mCallbackFunc.IsFunction()) req.mCallbackFunc.AsFunction().Call(error, text);
    return;
  }
  CallScript(kReplyCallback, {platform::ScriptValue(this), error, text});
}

void HttpNetworkHandler::CallScript(const char* strGlobal,
                                    std::vector<platform::ScriptValue> args) {
  if (app::LuaManager* lua = app::AppFacade::Instance().LuaMgr())
    lua->CallFunction(strGlobal, args);
}

}  // namespace net
