#include "platform_api/env/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "platform_api/log/Console.h"
#include "platform_api/scene/World.h"

extern char** environ;

namespace platform {
namespace {

bool StartsWithNoCase(const std::string& s, const char* prefix) {
  for (std::size_t i = 0; prefix[i] != '\0'; ++i) {
    if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

UrlOpener::UrlOpener(World&) {}

UrlOpener::~UrlOpener() { ReapChildren(); }

UrlOpener& UrlOpener::Of(World& world) { return world.Service<UrlOpener>(); }

bool UrlOpener::IsOpenable(const std::string& strUrl) {
  const bool http = StartsWithNoCase(strUrl, "http://") && strUrl.size() > 7;
  const bool https = StartsWithNoCase(strUrl, "https://") && strUrl.size() > 8;
  if (!http && !https) return false;
  return std::none_of(strUrl.begin(), strUrl.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
  });
}

void UrlOpener::SetBackend(Backend backend) { m_kBackend = std::move(backend); }

bool UrlOpener::Open(const std::string& strUrl) {
  if (!IsOpenable(strUrl)) {
    Console::LogError("OpenURL refused: only http and https addresses without blanks are opened");
    return false;
  }
  const bool ok = m_kBackend ? m_kBackend(strUrl) : OpenOnDesktop(strUrl);
  if (!ok) Console::LogError("OpenURL: the address could not be opened");
  return ok;
}

bool UrlOpener::OpenOnDesktop(const std::string& strUrl) {
  ReapChildren();
  std::string program = "xdg-open";
  std::string arg = strUrl;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  m_kChildren.push_back(pid);
  return true;
}

void UrlOpener::ReapChildren() {
  std::erase_if(m_kChildren, [](int pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace platform
