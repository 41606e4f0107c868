#include "platform_api/web/WebRequest.h"

#include <curl/curl.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <span>

#include "platform_api/routine/AsyncTasks.h"
#include "platform_api/scene/World.h"

namespace platform {

struct Web::Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<WebRequest> request;
  char errorText[CURL_ERROR_SIZE] = {0};
  bool bTooLarge = false;
};

namespace {

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Web::Transfer*>(user);
  const std::size_t n = size * count;
  if (t->request->strBody.size() + n > Web::kMaxBodyBytes) {
    t->bTooLarge = true;
    return 0;  // aborts the transfer
  }
  t->request->strBody.append(data, n);
  return n;
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

Web::Web(World& world) : m_rWorld(world) {
  GlobalInit();
  m_pMulti = curl_multi_init();
  m_rWorld.AddFrameHook(FramePhase::Input, [this] { Step(); });
}

Web::~Web() {
  for (auto& t : m_kActive) {
    curl_multi_remove_handle(static_cast<CURLM*>(m_pMulti), t->easy);
    curl_easy_cleanup(t->easy);
    t->request->strError = "aborted";
    t->request->Complete();
  }
  m_kActive.clear();
  curl_multi_cleanup(static_cast<CURLM*>(m_pMulti));
}

Web& Web::Of(World& world) { return world.Service<Web>(); }

std::shared_ptr<WebRequest> Web::Get(const std::string& strUrl) { return Start(strUrl, false); }

std::shared_ptr<WebRequest> Web::GetTexture(const std::string& strUrl) {
  return Start(strUrl, true);
}

void Web::Finish(WebRequest& req) {
  if (req.strError.empty() && req.bWantTexture) {
    std::string why;
    req.texture = Texture2D::DecodePng(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(req.strBody.data()),
                                      req.strBody.size()),
        &why);
    if (!req.texture) req.strError = "the picture cannot be decoded: " + why;
  }
  req.Complete();
}

std::shared_ptr<WebRequest> Web::Start(const std::string& strUrl, bool bTexture) {
  auto req = std::make_shared<WebRequest>();
  req->strUrl = strUrl;
  req->bWantTexture = bTexture;
  if (strUrl.rfind("file://", 0) == 0) {
    AsyncTasks::Of(m_rWorld).Add([req] {
      const std::string path = req->strUrl.substr(7);
      std::ifstream in(path, std::ios::binary);
      if (path.empty() || path.front() != '/' || !in) {
        req->strError = "cannot read " + path;
      } else {
        req->strBody.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) req->strError = "cannot read " + path;
      }
      Finish(*req);
      return true;
    });
    return req;
  }
  auto t = std::make_unique<Transfer>();
  t->request = req;
  t->easy = curl_easy_init();
  if (t->easy == nullptr) {
    req->strError = "cannot start a transfer";
    AsyncTasks::Of(m_rWorld).Add([req] {
      req->Complete();
      return true;
    });
    return req;
  }
  curl_easy_setopt(t->easy, CURLOPT_URL, strUrl.c_str());
  curl_easy_setopt(t->easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(t->easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(t->easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(t->easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(t->easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(t->easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(t->easy, CURLOPT_TIMEOUT, kTimeoutSeconds);
  curl_easy_setopt(t->easy, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(t->easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(t->easy, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(t->easy, CURLOPT_PRIVATE, t.get());
  curl_multi_add_handle(static_cast<CURLM*>(m_pMulti), t->easy);
  m_kActive.push_back(std::move(t));
  return req;
}

void Web::Step() {
  if (m_kActive.empty()) return;
  CURLM* multi = static_cast<CURLM*>(m_pMulti);
  int running = 0;
  curl_multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    if (t == nullptr) continue;
    WebRequest& req = *t->request;
    const CURLcode code = msg->data.result;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &req.iResponseCode);
    if (t->bTooLarge) {
      req.strError = "the answer is too large";
    } else if (code != CURLE_OK) {
      req.strError = t->errorText[0] != '\0' ? t->errorText : curl_easy_strerror(code);
    } else if (req.iResponseCode >= 400) {
      req.strError = "HTTP " + std::to_string(req.iResponseCode);
    }
    curl_multi_remove_handle(multi, t->easy);
    curl_easy_cleanup(t->easy);
    std::shared_ptr<WebRequest> keep = t->request;
    std::erase_if(m_kActive, [t](const auto& p) { return p.get() == t; });
    Finish(*keep);
  }
}

}  // namespace platform
