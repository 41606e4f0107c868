// Opening a web address in the system's browser. Only http and https addresses without blanks or
// control characters are handed on; the desktop backend runs "xdg-open" with the address as its
// single argument (no shell), and does not wait for it. Tests replace the backend to record what
// was asked. One per World (UrlOpener::Of).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class World;

class UrlOpener {
 public:
  // Answers whether the platform took the address.
  using Backend = std::function<bool(const std::string& strUrl)>;

  explicit UrlOpener(World& world);
  ~UrlOpener();
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;
  static UrlOpener& Of(World& world);

  // False (and an error line) for an address that is refused or that the backend cannot open.
  bool Open(const std::string& strUrl);
  // An http(s) address without blanks or control characters.
  static bool IsOpenable(const std::string& strUrl);
  // Null restores the desktop backend.
  void SetBackend(Backend backend);

 private:
  bool OpenOnDesktop(const std::string& strUrl);
  void ReapChildren();

  Backend m_kBackend;
  std::vector<int> m_kChildren;  // process ids of started openers, reaped when they have ended
};

}  // namespace platform
