/*
 * Keeps one channel SDK for the whole process, creating the built-in one on first use and letting
 * a caller swap it at run time.
 */
#include "network/platform/ChannelSdk.h"

#include <nlohmann/json.hpp>

#include "app/log/AppLog.h"

namespace net {
namespace {

std::shared_ptr<IChannelSdk>& Installed() {
  static std::shared_ptr<IChannelSdk> sdk = std::make_shared<BuiltInChannelSdk>();
  return sdk;
}

}  // namespace

IChannelSdk& IChannelSdk::Current() { return *Installed(); }

void IChannelSdk::Install(std::shared_ptr<IChannelSdk> kSdk) {
  // Null puts a fresh built-in SDK in place, so Current() can dereference the pointer without a
  // check.
  Installed() = kSdk ? std::move(kSdk) : std::make_shared<BuiltInChannelSdk>();
}

void BuiltInChannelSdk::reportRole(const std::string& strJson) {
  const nlohmann::json role = nlohmann::json::parse(strJson, nullptr, false);
  if (!role.is_object()) app::applog::Warning("role report: the role record is not a JSON object");
}

}  // namespace net
