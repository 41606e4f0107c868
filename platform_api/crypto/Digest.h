// Message digests as lower-case hex texts (OpenSSL), of bytes or of a whole file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::digest {

std::string Md5Hex(std::string_view bytes);
std::string Sha256Hex(std::string_view bytes);
// No value when the file cannot be read.
std::optional<std::string> FileMd5Hex(const std::filesystem::path& path);

}  // namespace platform::digest
