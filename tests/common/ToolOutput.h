// What a shell pipeline of real tools (gzip, base64, ...) writes to standard output.
#pragma once

#include <cstdio>
#include <string>

namespace testing_support {

inline std::string ToolOutput(const std::string& strCommand) {
  std::string out;
  FILE* p = popen(strCommand.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

}  // namespace testing_support
