// Web GET requests over libcurl's multi interface, stepped once per frame at the start of the
// frame (never blocking the main thread). A request is done at the start of the first frame
// whose step finds its transfer finished. Only http and https are fetched from the net (also
// across redirects); "file://" + an absolute path reads a local file, done at the start of the
// next frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform_api/assets/Texture2D.h"
#include "platform_api/routine/AsyncOperation.h"

namespace platform {

class World;

class WebRequest : public AsyncOperation {
 public:
  std::string strUrl;
  // Empty when the transfer succeeded with an HTTP status below 400 (and, for a texture request,
  // the body is a PNG picture); otherwise what went wrong, e.g. "HTTP 404".
  std::string strError;
  long iResponseCode = 0;
  std::string strBody;
  bool bWantTexture = false;
  std::shared_ptr<Texture2D> texture;  // texture requests: the decoded picture
};

class Web {
 public:
  static constexpr long kConnectTimeoutSeconds = 10;
  static constexpr long kTimeoutSeconds = 60;
  static constexpr std::size_t kMaxBodyBytes = 64u << 20;

  explicit Web(World& world);
  ~Web();
  Web(const Web&) = delete;
  Web& operator=(const Web&) = delete;
  static Web& Of(World& world);

  std::shared_ptr<WebRequest> Get(const std::string& strUrl);
  // A GET whose body is decoded as a PNG picture.
  std::shared_ptr<WebRequest> GetTexture(const std::string& strUrl);
  std::size_t InFlight() const { return m_kActive.size(); }

  struct Transfer;

 private:
  std::shared_ptr<WebRequest> Start(const std::string& strUrl, bool bTexture);
  void Step();
  static void Finish(WebRequest& req);

  World& m_rWorld;
  void* m_pMulti = nullptr;
  std::vector<std::unique_ptr<Transfer>> m_kActive;
};

}  // namespace platform
