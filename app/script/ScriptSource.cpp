#include "app/script/ScriptSource.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "app/core/AppConst.h"
#include "platform_api/files/Folders.h"

namespace app {

namespace {

std::optional<std::string> ReadWhole(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

std::optional<std::string> ReadPackagedText(const std::string& strPath) {
  if (!platform::IsSafeRelativePath(strPath)) return std::nullopt;
  namespace fs = std::filesystem;
  const fs::path full = fs::path(AppConst::ResDir()) / strPath;
  std::error_code ec;
  if (fs::is_regular_file(full, ec)) return ReadWhole(full);
  const fs::path folder = full.parent_path();
  const std::string prefix = full.filename().string() + ".";
  std::vector<fs::path> candidates;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
        name.find('.', prefix.size()) == std::string::npos && it->is_regular_file(ec)) {
      candidates.push_back(it->path());
    }
  }
  if (candidates.empty()) return std::nullopt;
  std::sort(candidates.begin(), candidates.end());
  return ReadWhole(candidates.front());
}

std::optional<std::string> ReadScriptFile(const std::string& strName) {
  return ReadPackagedText("Lua/" + strName);
}

std::optional<std::string> LoadResourceText(const std::string& strPath) {
  return ReadPackagedText(strPath);
}

}  // namespace app
