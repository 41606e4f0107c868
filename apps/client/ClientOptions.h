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

// What the device reports about the network: the machine's own state, or fixed.
enum class NetworkMode { Auto, Reachable, Unreachable };

struct ClientOptions {
  std::optional<std::int64_t> frames;  // none: until the application quits
  int iFps = 30;
  int iScreenWidth = 1080;  // the phone's portrait screen
  int iScreenHeight = 2160;
  platform::TimeMode eTimeMode = platform::TimeMode::Simulated;
  platform::Folders folders;
  std::optional<std::filesystem::path> audioOut;   // mix what plays into this WAV file
  std::optional<std::filesystem::path> screenOut;  // write drawn frames here as PNG files
  int iScreenEvery = 30;                           // frames between pictures
  std::optional<std::filesystem::path> input;      // replay touches, the mouse and keys from it
  NetworkMode eNetwork = NetworkMode::Auto;
  bool bHelp = false;
};

struct ParseResult {
  std::optional<ClientOptions> options;
  std::string strError;   // set when options is empty
  std::string strNotice;  // a line for the console, e.g. which packed content runs
};

// The data folder when none is given: a folder "content" holding "common.table" in the working
// folder, else in the nearest folder above `executableDir` (the executable's folder) that holds
// one. Empty when there is none.
std::filesystem::path FindDataFolder(const std::filesystem::path& executableDir);

// `packedContent`: the content folder the build packed (used as the streaming folder when none is
// given and it exists). `executableDir`: where the data folder is looked for when none is given.
ParseResult ParseClientOptions(const std::vector<std::string>& args,
                               const std::filesystem::path& packedContent = {},
                               const std::filesystem::path& executableDir = {});
std::string ClientUsage();

// Frames the client runs before the scripts' Main is called (the hot update's check of the
// installed version takes four of them).
constexpr int kFramesBeforeMain = 10;

}  // namespace client
