/*
 * Fetches http and https addresses with one curl multi handle, driven from the frame loop instead
 * of a thread. A public call builds a Transfer, adds it to the active list and returns a shared
 * operation at once; Step, hooked to the Input phase, moves the bytes, and the curl callbacks fill
 * a buffered request or feed a download's sink. Finished transfers leave the list before their
 * operation completes, so a completion handler may start or abort others. Files and early failures
 * bypass curl and complete through AsyncTasks.
 */
#include "platform_api/web/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <span>

#include "platform_api/routine/AsyncTasks.h"
#include "platform_api/scene/World.h"

namespace platform {

namespace {
// 64 << 20 is 67108864 bytes. The bound is tested between rounds, so the last round may go
// somewhat past it.
constexpr std::int64_t kMaxStreamedPerStep = 64 << 20;
}

// Exactly one of request and download is set, and the callbacks branch on it. Curl holds raw
// pointers to this struct and to its error buffer, so it must keep its address while the handle
// lives; the list therefore stores unique pointers.
struct Web::Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<WebRequest> request;    // a buffered request, or
  std::shared_ptr<WebDownload> download;  // a streamed one with its sink
  WebSink sink;
  curl_slist* headers = nullptr;
  char errorText[CURL_ERROR_SIZE] = {0};
  // Both flags remember why a callback stopped the transfer, since curl itself would report just a
  // failed write.
  bool bTooLarge = false;
  bool bRefused = false;
  // Kept apart from the download's iContentLength until a 2xx answer is certain, so the length of
  // a redirect's body is never published. -1 means unknown.
  std::int64_t iAnnounced = -1;  // Content-Length of the response being read

  void Fail(const char* pError) {
    if (request) {
      request->strError = pError;
      request->Complete();
    } else {
      download->strError = pError;
      download->Complete();
    }
  }
};

namespace {

// Curl treats any return value other than the number of bytes offered as an error, so returning 0
// ends the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Web::Transfer*>(user);
  const std::size_t n = size * count;
  if (t->download) {
    if (!t->download->bHeadersDone) return n;  // the body of a redirect
    // Counted before the sink sees the bytes, so a refused block is included in iReceived.
    t->download->iReceived += static_cast<std::int64_t>(n);
    if (!t->sink(std::string_view(data, n))) {
      t->bRefused = true;
      return 0;
    }
    return n;
  }
  // Tested before appending: a body of exactly kMaxBodyBytes is accepted, and one byte more stops
  // the transfer without growing the buffer.
  if (t->request->strBody.size() + n > Web::kMaxBodyBytes) {
    t->bTooLarge = true;
    return 0;  // aborts the transfer
  }
  t->request->strBody.append(data, n);
  return n;
}

std::string Upper(std::string s) {
  // The cast to unsigned char is required, as toupper is undefined for negative char values.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return std::string(s);
}

// One header line of a response; a status line starts a new response (a redirect or an interim
// answer), whose headers replace those gathered so far.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  // Header names are compared and stored in upper case, because HTTP does not distinguish case in
  // them.
  auto* t = static_cast<Web::Transfer*>(user);
  const std::size_t n = size * count;
  const std::string_view line(data, n);
  if (t->download) {
    if (line.rfind("HTTP/", 0) == 0) {
      // Forget the length of the previous answer; the next one may not announce any.
      t->iAnnounced = -1;
    } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
      if (Upper(Trim(line.substr(0, colon))) == "CONTENT-LENGTH") {
        const std::string v = Trim(line.substr(colon + 1));
        char* end = nullptr;
        const long long len = std::strtoll(v.c_str(), &end, 10);
        // The whole value must be a number: "1200" gives 1200, while "12x", "-5" or an empty value
        // give -1, and the length check in Step is then skipped.
        t->iAnnounced = !v.empty() && *end == '\0' && len >= 0 ? len : -1;
      }
    } else if (Trim(line).empty()) {
      // An empty line ends the headers. For a 302 followed by a 200, the first leaves bHeadersDone
      // false, so OnBody swallows its body uncounted; the second sets it, and from there on the
      // bytes reach the sink.
      long code = 0;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
      t->download->iResponseCode = code;
      if (code >= 200 && code < 300) {
        t->download->bHeadersDone = true;
        t->download->iContentLength = t->iAnnounced;
      }
    }
    return n;
  }
  if (line.rfind("HTTP/", 0) == 0) {
    t->request->responseHeaders.clear();
  } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
    const std::string name = Upper(Trim(line.substr(0, colon)));
    // A repeated header name overwrites the earlier value, so the last one stays.
    if (!name.empty()) t->request->responseHeaders[name] = Trim(line.substr(colon + 1));
  }
  return n;
}

// The options every transfer shares: http(s) only, also across redirects, our callbacks.
void SetUp(Web::Transfer& t, const std::string& strUrl) {
  // Called once t.headers is complete: curl takes the list's head by pointer and does not copy the
  // list, which must live until the handle is cleaned up.
  curl_easy_setopt(t.easy, CURLOPT_URL, strUrl.c_str());
  curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(t.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(t.easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT, Web::kConnectTimeoutSeconds);
  curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorText);
  curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(t.easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(t.easy, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
  // Lets Step get from a finished curl handle back to its Transfer.
  curl_easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
}

// The operation, done at the start of the next frame with the error.
template <class Op>
std::shared_ptr<Op> FailNextFrame(World& world, std::shared_ptr<Op> op, std::string strError) {
  // The error is set now but completion waits for the task, so the caller has the operation in
  // hand before it finishes.
  op->strError = std::move(strError);
  AsyncTasks::Of(world).Add([op] {
    op->Complete();
    return true;
  });
  return op;
}

// The handle must already be out of the multi handle. It is cleaned up before the header list,
// which it refers to until then.
void FreeTransfer(Web::Transfer& t) {
  curl_easy_cleanup(t.easy);
  t.easy = nullptr;
  curl_slist_free_all(t.headers);
  t.headers = nullptr;
}

void GlobalInit() {
  // curl_global_init must run once per process before other curl use, however many Web objects are
  // created.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

Web::Web(World& world) : m_rWorld(world) {
  GlobalInit();
  m_pMulti = curl_multi_init();
  m_rWorld.AddFrameHook(FramePhase::Input, [this] { Step(); });
}

// The loop takes the first transfer each time instead of iterating, since Remove completes
// operations and their handlers may change the list.
Web::~Web() {
  while (!m_kActive.empty()) Remove(m_kActive.begin(), "aborted");
  curl_multi_cleanup(static_cast<CURLM*>(m_pMulti));
}

Web& Web::Of(World& world) { return world.Service<Web>(); }

std::shared_ptr<WebRequest> Web::Get(const std::string& strUrl) { return Start(strUrl, false); }

std::shared_ptr<WebRequest> Web::GetTexture(const std::string& strUrl) {
  return Start(strUrl, true);
}

std::shared_ptr<WebRequest> Web::Get(const std::string& strUrl, const WebHeaders& kHeaders) {
  auto req = std::make_shared<WebRequest>();
  req->strUrl = strUrl;
  req->kRequestHeaders = kHeaders;
  return StartTransfer(std::move(req));
}

std::shared_ptr<WebRequest> Web::Post(const std::string& strUrl, const std::string& strBody,
                                      const WebHeaders& kHeaders) {
  auto req = std::make_shared<WebRequest>();
  req->strUrl = strUrl;
  req->strMethod = "POST";
  req->strRequestBody = strBody;
  req->kRequestHeaders = kHeaders;
  return StartTransfer(std::move(req));
}

// Takes the transfer out of the list and out of curl before reporting the error, so handlers run
// by Fail meet a consistent list. The iterator is invalid afterwards.
void Web::Remove(std::vector<std::unique_ptr<Transfer>>::iterator it, const char* pError) {
  std::unique_ptr<Transfer> t = std::move(*it);
  m_kActive.erase(it);
  curl_multi_remove_handle(static_cast<CURLM*>(m_pMulti), t->easy);
  FreeTransfer(*t);
  t->Fail(pError);
}

// Looks among the active transfers alone: a finished request, a file read or one waiting to fail
// is left as it is. An aborted request completes within this call, not in the next frame.
void Web::Abort(const std::shared_ptr<WebRequest>& req) {
  auto it = std::find_if(m_kActive.begin(), m_kActive.end(),
                         [&](const auto& t) { return t->request && t->request == req; });
  if (it != m_kActive.end()) Remove(it, "aborted");
}

void Web::Abort(const std::shared_ptr<WebDownload>& download) {
  auto it = std::find_if(m_kActive.begin(), m_kActive.end(),
                         [&](const auto& t) { return t->download && t->download == download; });
  if (it != m_kActive.end()) Remove(it, "aborted");
}

std::shared_ptr<WebDownload> Web::Download(const std::string& strUrl, WebSink kSink,
                                           long lStallSeconds) {
  auto download = std::make_shared<WebDownload>();
  download->strUrl = strUrl;
  auto fail = [&](const char* why) { return FailNextFrame(m_rWorld, download, why); };
  // The address is checked before any curl handle exists; on failure the sink is dropped without
  // being called.
  if (OriginOf(strUrl).empty()) return fail("unsupported address: only http and https are fetched");
  auto t = std::make_unique<Transfer>();
  t->download = download;
  t->sink = std::move(kSink);
  t->easy = curl_easy_init();
  if (t->easy == nullptr) return fail("cannot start a transfer");
  t->headers = curl_slist_append(t->headers, "Connection: close");
  SetUp(*t, strUrl);
  // Together with "Connection: close" this gives the download a connection of its own, neither
  // taken from the pool nor returned to it.
  curl_easy_setopt(t->easy, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(t->easy, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(t->easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // There is no limit on the total time, as a long download may be healthy; it fails when less
  // than one byte per second arrives for lStallSeconds.
  curl_easy_setopt(t->easy, CURLOPT_LOW_SPEED_TIME, lStallSeconds);
  // A status of 400 or more becomes an error in curl, so the error page never reaches the sink.
  curl_easy_setopt(t->easy, CURLOPT_FAILONERROR, 1L);
  // Large reads: one frame step can take all the bytes that have arrived.
  curl_easy_setopt(t->easy, CURLOPT_BUFFERSIZE, 512L * 1024L);
  curl_multi_add_handle(static_cast<CURLM*>(m_pMulti), t->easy);
  m_kActive.push_back(std::move(t));
  return download;
}

namespace {

std::string LowerText(const char* p) {
  std::string s = p != nullptr ? p : "";
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Origin and path of an http(s) address; false when it cannot be read.
bool Parts(const std::string& strUrl, std::string& origin, std::string& path) {
  CURLU* u = curl_url();
  if (u == nullptr) return false;
  char* scheme = nullptr;
  char* host = nullptr;
  char* port = nullptr;
  char* p = nullptr;
  // The chain stops at the first failure, leaving the later pointers null. CURLU_DEFAULT_PORT
  // fills in a missing port, 443 for https, so an address with and without the explicit default
  // port has the same origin.
  bool ok = curl_url_set(u, CURLUPART_URL, strUrl.c_str(), 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_PATH, &p, 0) == CURLUE_OK;
  if (ok) {
    const std::string s = LowerText(scheme);
    ok = s == "http" || s == "https";
    // Written even when the scheme is refused, so callers must go by the return value and not by
    // the strings.
    origin = s + "://" + LowerText(host) + ":" + port;
    path = p;
  }
  curl_free(scheme);
  curl_free(host);
  curl_free(port);
  curl_free(p);
  curl_url_cleanup(u);
  return ok;
}

}  // namespace

std::string Web::OriginOf(const std::string& strUrl) {
  std::string origin, path;
  return Parts(strUrl, origin, path) ? origin : std::string();
}

// Scheme, host, port and path remain; user name, password, query and fragment are left out. An
// unreadable address gives an empty text.
std::string Web::LoggableUrl(const std::string& strUrl) {
  std::string origin, path;
  return Parts(strUrl, origin, path) ? origin + path : std::string();
}

std::shared_ptr<WebRequest> Web::FailSoon(std::shared_ptr<WebRequest> req, std::string strError) {
  return FailNextFrame(m_rWorld, std::move(req), std::move(strError));
}

void Web::Finish(WebRequest& req) {
  // Decoding happens only after a successful fetch, so an HTTP error is not replaced by a
  // complaint about the picture.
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
  // Only the two calls without headers come through here; the others go to StartTransfer, which
  // refuses file addresses.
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
  return StartTransfer(std::move(req));
}

std::shared_ptr<WebRequest> Web::StartTransfer(std::shared_ptr<WebRequest> req) {
  const std::string& strUrl = req->strUrl;
  if (OriginOf(strUrl).empty())
    return FailSoon(std::move(req), "unsupported address: only http and https are fetched");
  auto t = std::make_unique<Transfer>();
  t->request = req;
  t->easy = curl_easy_init();
  if (t->easy == nullptr) return FailSoon(std::move(req), "cannot start a transfer");
  for (const auto& [name, value] : req->kRequestHeaders) {
    t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
  }
  // No "Expect: 100-continue" round trip before a POST body.
  t->headers = curl_slist_append(t->headers, "Expect:");
  SetUp(*t, strUrl);
  curl_easy_setopt(t->easy, CURLOPT_TIMEOUT, kTimeoutSeconds);
  if (req->strMethod == "POST") {
    // A 301/302/303 answer is followed as a GET, as browsers do.
    curl_easy_setopt(t->easy, CURLOPT_POST, 1L);
    // The explicit size lets a body contain zero bytes. Curl does not copy POSTFIELDS, so the text
    // must stay unchanged during the transfer; the Transfer keeps the request alive for that.
    curl_easy_setopt(t->easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(req->strRequestBody.size()));
    curl_easy_setopt(t->easy, CURLOPT_POSTFIELDS, req->strRequestBody.data());
  }
  curl_multi_add_handle(static_cast<CURLM*>(m_pMulti), t->easy);
  m_kActive.push_back(std::move(t));
  return req;
}

void Web::Step() {
  if (m_kActive.empty()) return;
  CURLM* multi = static_cast<CURLM*>(m_pMulti);
  int running = 0;
  // A perform reads each socket once; streamed downloads are stepped again while they bring
  // bytes, so a frame takes what has arrived (up to a bound, so a fast link cannot hold it).
  auto streamed = [this] {
    std::int64_t n = 0;
    for (const auto& t : m_kActive)
      if (t->download) n += t->download->iReceived;
    return n;
  };
  const std::int64_t first = streamed();
  std::int64_t last = first;
  curl_multi_perform(multi, &running);
  for (int round = 0; round < 256 && running > 0; ++round) {
    const std::int64_t now = streamed();
    // Stop when a round brought no streamed bytes or the frame's bound is reached. With buffered
    // requests alone the sum stays the same, so they get a single perform per frame.
    if (now == last || now - first >= kMaxStreamedPerStep) break;
    last = now;
    curl_multi_perform(multi, &running);
  }
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    if (t == nullptr) continue;
    // Copied out now, because the message is no longer valid once the handle has been removed from
    // the multi handle.
    const CURLcode code = msg->data.result;
    if (t->download) {
      std::shared_ptr<WebDownload> d = t->download;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &d->iResponseCode);
      // The most telling cause comes first: a refusal also shows up as a curl write error, which
      // would hide the reason.
      if (t->bRefused) {
        d->strError = "the data was refused";
      } else if (code == CURLE_HTTP_RETURNED_ERROR) {
        d->strError = "HTTP " + std::to_string(d->iResponseCode);
      } else if (code != CURLE_OK) {
        d->strError = t->errorText[0] != '\0' ? t->errorText : curl_easy_strerror(code);
      } else if (!d->bHeadersDone) {
        // With 1000 bytes announced and 900 received the download fails, even if curl saw no
        // error; without an announced length this test does not apply.
        d->strError = "no answer with a 2xx status";
      } else if (d->iContentLength >= 0 && d->iReceived != d->iContentLength) {
        d->strError = "the body ended before its announced length";
      }
      curl_multi_remove_handle(multi, t->easy);
      FreeTransfer(*t);
      // Destroys the Transfer, so t must not be used below; d keeps the download alive for its
      // completion.
      std::erase_if(m_kActive, [t](const auto& p) { return p.get() == t; });
      d->Complete();
      continue;
    }
    WebRequest& req = *t->request;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &req.iResponseCode);
    char* finalUrl = nullptr;
    if (curl_easy_getinfo(t->easy, CURLINFO_EFFECTIVE_URL, &finalUrl) == CURLE_OK && finalUrl)
      req.strFinalUrl = finalUrl;
    if (t->bTooLarge) {
      req.strError = "the answer is too large";
    } else if (code != CURLE_OK) {
      req.strError = t->errorText[0] != '\0' ? t->errorText : curl_easy_strerror(code);
    } else if (req.iResponseCode >= 400) {
      req.strError = "HTTP " + std::to_string(req.iResponseCode);
    }
    curl_multi_remove_handle(multi, t->easy);
    FreeTransfer(*t);
    // Holds the request beyond the erase, which destroys the Transfer and its reference.
    std::shared_ptr<WebRequest> keep = t->request;
    std::erase_if(m_kActive, [t](const auto& p) { return p.get() == t; });
    Finish(*keep);
  }
}

}  // namespace platform
