// Web requests (GET and POST with headers) over libcurl's multi interface, stepped once per frame
// at the start of the frame (never blocking the main thread). A request is done at the start of
// the first frame whose step finds its transfer finished. Only http and https are fetched from
// the net (also across redirects); Get(url) alone also reads "file://" + an absolute path as a
// local file, done at the start of the next frame. A custom "Cookie" header is not carried
// across a redirect to another host.
//
// Download(url, sink) streams a GET instead: each piece of the body goes to the sink in the frame
// step, so nothing holds the whole body; the connection is not kept alive, and a transfer that
// brings no byte for the stall limit fails (there is no limit on the total time).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform_api/assets/Texture2D.h"
#include "platform_api/routine/AsyncOperation.h"

namespace platform {

class World;

using WebHeaders = std::map<std::string, std::string>;

class WebRequest : public AsyncOperation {
 public:
  std::string strUrl;
  std::string strMethod = "GET";
  std::string strRequestBody;  // POST: the bytes sent
  WebHeaders kRequestHeaders;  // the headers sent
  std::string strFinalUrl;     // the address of the last response (after redirects)
  // The headers of the final response, names upper-cased; of a repeated name the last value.
  WebHeaders responseHeaders;
  // Empty when the transfer succeeded with an HTTP status below 400 (and, for a texture request,
  // the body is a PNG picture); otherwise what went wrong, e.g. "HTTP 404".
  std::string strError;
  long iResponseCode = 0;
  std::string strBody;
  bool bWantTexture = false;
  std::shared_ptr<Texture2D> texture;  // texture requests: the decoded picture
};

// A streamed GET (Web::Download). Done when the transfer ended; strError is empty when the whole
// body (as announced by Content-Length, when sent) reached the sink with a 2xx status.
class WebDownload : public AsyncOperation {
 public:
  std::string strUrl;
  // The final response's headers are in with a 2xx status: from here on a failure is one in the
  // middle of the body.
  bool bHeadersDone = false;
  long iResponseCode = 0;
  std::int64_t iContentLength = -1;  // -1: not announced
  std::int64_t iReceived = 0;        // body bytes handed to the sink
  std::string strError;
};

// Takes one piece of a body; false stops the transfer (with the error "the data was refused").
using WebSink = std::function<bool(std::string_view kBytes)>;

class Web {
 public:
  static constexpr long kConnectTimeoutSeconds = 10;
  static constexpr long kTimeoutSeconds = 60;
  static constexpr long kStallSeconds = 30;
  static constexpr std::size_t kMaxBodyBytes = 64u << 20;

  explicit Web(World& world);
  ~Web();
  Web(const Web&) = delete;
  Web& operator=(const Web&) = delete;
  static Web& Of(World& world);

  std::shared_ptr<WebRequest> Get(const std::string& strUrl);
  // http(s) only. The transfer starts at once.
  std::shared_ptr<WebRequest> Get(const std::string& strUrl, const WebHeaders& kHeaders);
  std::shared_ptr<WebRequest> Post(const std::string& strUrl, const std::string& strBody,
                                   const WebHeaders& kHeaders);
  // http(s) only; the transfer starts at once. lStallSeconds: how long it may bring no byte.
  std::shared_ptr<WebDownload> Download(const std::string& strUrl, WebSink kSink,
                                        long lStallSeconds = kStallSeconds);
  // Stops the request's transfer and frees it; the request is done at once with the error
  // "aborted". A finished or unknown request is left as it is.
  void Abort(const std::shared_ptr<WebRequest>& req);
  void Abort(const std::shared_ptr<WebDownload>& download);
  // "scheme://host:port" of an http(s) address (scheme and host lower-cased, the default port
  // filled in); "" when the address cannot be read.
  static std::string OriginOf(const std::string& strUrl);
  // "scheme://host:port/path" of an http(s) address, without user, query or fragment (safe to
  // log); "" when the address cannot be read.
  static std::string LoggableUrl(const std::string& strUrl);
  // A GET whose body is decoded as a PNG picture.
  std::shared_ptr<WebRequest> GetTexture(const std::string& strUrl);
  std::size_t InFlight() const { return m_kActive.size(); }

  struct Transfer;

 private:
  std::shared_ptr<WebRequest> Start(const std::string& strUrl, bool bTexture);
  std::shared_ptr<WebRequest> StartTransfer(std::shared_ptr<WebRequest> req);
  std::shared_ptr<WebRequest> FailSoon(std::shared_ptr<WebRequest> req, std::string strError);
  void Remove(std::vector<std::unique_ptr<Transfer>>::iterator it, const char* pError);
  void Step();
  static void Finish(WebRequest& req);

  World& m_rWorld;
  void* m_pMulti = nullptr;
  std::vector<std::unique_ptr<Transfer>> m_kActive;
};

}  // namespace platform
