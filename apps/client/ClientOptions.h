// Command line of the headless client.
#pragma once

#include "platform_api/files/Folders.h"
#include "platform_api/loop/FrameDriver.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace client {

struct ClientOptions {
  std::optional<std::int64_t> frames;  // none: until the application quits
  int iFps = 30;
  platform::TimeMode eTimeMode = platform::TimeMode::Simulated;
  platform::Folders folders;
  std::optional<std::filesystem::path> audioOut;  // mix what plays into this WAV file
  bool bHelp = false;
};

struct ParseResult {
  std::optional<ClientOptions> options;
  std::string strError;  // set when options is empty
};

ParseResult ParseClientOptions(const std::vector<std::string>& args);
std::string ClientUsage();

}  // namespace client
