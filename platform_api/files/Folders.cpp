#include "platform_api/files/Folders.h"

#include "platform_api/log/Console.h"
#include "platform_api/routine/AsyncTasks.h"
#include "platform_api/scene/World.h"

#include <fstream>
#include <iterator>
#include <string>

namespace platform {

bool IsSafeRelativePath(std::string_view relativePath) {
  if (relativePath.empty() || relativePath.find('\0') != std::string_view::npos) return false;
  if (relativePath.front() == '/' || relativePath.front() == '\\') return false;
  std::size_t start = 0;
  while (start <= relativePath.size()) {
    std::size_t end = relativePath.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = relativePath.size();
    if (relativePath.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> ReadPackagedFile(const Folders& folders,
                                                          std::string_view relativePath) {
  if (!IsSafeRelativePath(relativePath)) {
    Console::LogError("Packaged file path refused: " + std::string(relativePath));
    return std::nullopt;
  }
  const std::filesystem::path path = folders.streaming / std::filesystem::path(relativePath);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    Console::LogError("Packaged file not found: " + path.string());
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Console::LogError("Packaged file cannot be read: " + path.string());
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) {
    Console::LogError("Packaged file cannot be read: " + path.string());
    return std::nullopt;
  }
  return bytes;
}

std::shared_ptr<PackagedFileRead> ReadPackagedFileAsync(World& world,
                                                        std::string_view relativePath) {
  auto read = std::make_shared<PackagedFileRead>();
  read->strPath = std::string(relativePath);
  std::filesystem::path path;
  if (!IsSafeRelativePath(relativePath)) {
    read->strError = "Packaged file path refused: " + read->strPath;
    Console::LogError(read->strError);
  } else {
    path = world.GetFolders().streaming / std::filesystem::path(relativePath);
  }
  AsyncTasks::Of(world).Add([read, path] {
    if (read->strError.empty()) {
      std::error_code ec;
      std::ifstream in(path, std::ios::binary);
      if (!std::filesystem::is_regular_file(path, ec)) {
        read->strError = "not found: " + read->strPath;
      } else if (!in) {
        read->strError = "cannot be read: " + read->strPath;
      } else {
        read->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) read->strError = "cannot be read: " + read->strPath;
      }
      if (!read->strError.empty()) read->bytes.clear();
    }
    read->Complete();
    return true;
  });
  return read;
}

}  // namespace platform
