// Test data made by the real command-line tools: the bytes a filter command (gzip, xz, ...)
// writes for given input bytes. The command reads standard input and writes standard output.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/common/RunCommand.h"
#include "tests/common/TempDir.h"

namespace testing_support {

inline std::vector<std::uint8_t> FilterThroughTool(const std::string& strCommand,
                                                   const std::vector<std::uint8_t>& kInput) {
  TempDir dir;
  const std::string in = (dir / "in").string();
  const std::string out = (dir / "out").string();
  {
    std::ofstream f(in, std::ios::binary);
    f.write(reinterpret_cast<const char*>(kInput.data()),
            static_cast<std::streamsize>(kInput.size()));
  }
  const std::string cmd = strCommand + " < '" + in + "' > '" + out + "'";
  if (std::system(cmd.c_str()) != 0) throw std::runtime_error("tool failed: " + strCommand);
  std::ifstream f(out, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(f)),
                                   std::istreambuf_iterator<char>());
}

inline std::vector<std::uint8_t> Bytes(const std::string& s) {
  return std::vector<std::uint8_t>(s.begin(), s.end());
}

inline std::string Text(const std::vector<std::uint8_t>& v) {
  return std::string(v.begin(), v.end());
}

// `gzip -n` of the bytes: one member without name or time stamp.
inline std::vector<std::uint8_t> GzipTool(const std::vector<std::uint8_t>& kInput) {
  return FilterThroughTool("gzip -n -c", kInput);
}

// The hex MD5 `md5sum` prints for the bytes, or for a file.
inline std::string Md5sum(const std::string& bytes) {
  return Text(FilterThroughTool("md5sum", Bytes(bytes))).substr(0, 32);
}
inline std::string Md5sumOfFile(const std::string& path) {
  return RunCommand("md5sum < '" + path + "'").output.substr(0, 32);
}

}  // namespace testing_support
