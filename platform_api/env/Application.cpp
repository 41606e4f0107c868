#include "platform_api/env/Application.h"

namespace platform {
namespace {

std::string& VersionSlot() {
  static std::string version = "1.0.0";
  return version;
}

}  // namespace

std::string ApplicationVersion() { return VersionSlot(); }

void SetApplicationVersion(std::string strVersion) { VersionSlot() = std::move(strVersion); }

}  // namespace platform
