// The client's folders: data (the installed application's own files), streaming (the packaged
// files shipped with it, read-only) and persistent data (writable, kept between runs).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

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

}  // namespace platform
