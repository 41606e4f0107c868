// The client's folders: data (the installed application's own files), streaming (the packaged
// files shipped with it, read-only) and persistent data (writable, kept between runs).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform_api/routine/AsyncOperation.h"

namespace platform {

class World;

struct Folders {
  std::filesystem::path data = ".";
  std::filesystem::path streaming = ".";
  std::filesystem::path persistent = "persistent";
};

// True for a relative path that stays inside its base folder: not empty, not absolute, no ".."
// part, no NUL byte.
bool IsSafeRelativePath(std::string_view relativePath);

// Reads a packaged file by its path relative to the streaming folder. Null (and an error log)
// when the path is unsafe or the file cannot be read.
std::optional<std::vector<std::uint8_t>> ReadPackagedFile(const Folders& folders,
                                                          std::string_view relativePath);

// A packaged file read over frames (the streaming folder of a phone is not a plain folder).
class PackagedFileRead : public AsyncOperation {
 public:
  std::string strPath;   // relative to the streaming folder
  std::string strError;  // empty when the bytes were read
  std::string bytes;
};

// Done at the start of the next frame, with the bytes or an error; a missing file is an error
// without a log line (callers say what a missing file means), an unsafe path one with it.
std::shared_ptr<PackagedFileRead> ReadPackagedFileAsync(World& world,
                                                        std::string_view relativePath);

}  // namespace platform
