#include "app/files/PathUtils.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/config/AppConst.h"
#include "platform_api/scene/World.h"

namespace fs = std::filesystem;

namespace app {

namespace {

std::string Slashed(std::string s) {
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

std::string Join(const std::string& strPath, const std::string& strName) {
  if (!strPath.empty() && (strPath.back() == '/' || strPath.back() == '\\'))
    return strPath + strName;
  return strPath + "/" + strName;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void CollectFolders(const std::string& strPath, std::vector<std::string>& out) {
  std::vector<std::string> dirs;
  PathUtils::ListFolder(strPath, &dirs, nullptr);
  for (const std::string& d : dirs) {
    out.push_back(d);
    CollectFolders(d, out);
  }
}

// Every file under the folder to the depth of the option, ".meta" files skipped.
std::vector<std::string> ListedFiles(const std::string& strIn, SearchOption eOption) {
  std::vector<std::string> folders = PathUtils::GetAllPath(strIn, "", eOption);
  std::vector<std::string> files;
  for (const std::string& folder : folders) {
    std::vector<std::string> direct;
    PathUtils::ListFolder(folder, nullptr, &direct);
    for (const std::string& f : direct)
      if (!EndsWith(f, ".meta")) files.push_back(Slashed(f));
  }
  return files;
}

std::string WithoutExtension(const std::string& strPath) {
  size_t slash = strPath.find_last_of('/');
  size_t dot = strPath.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return strPath;
  return strPath.substr(0, dot);
}

}  // namespace

void PathUtils::ListFolder(const std::string& strPath, std::vector<std::string>* pDirs,
                           std::vector<std::string>* pFiles) {
  std::vector<std::string> dirNames;
  std::vector<std::string> fileNames;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(strPath))) {
    std::error_code ec;
    bool isDir = entry.is_directory(ec);
    (isDir ? dirNames : fileNames).push_back(entry.path().filename().string());
  }
  std::sort(dirNames.begin(), dirNames.end());
  std::sort(fileNames.begin(), fileNames.end());
  if (pDirs)
    for (const std::string& n : dirNames) pDirs->push_back(Join(strPath, n));
  if (pFiles)
    for (const std::string& n : fileNames) pFiles->push_back(Join(strPath, n));
}

void PathUtils::GetPathAndFile(const std::string& strIn, std::string& strPath,
                               std::string& strFileName, bool bContainSlash) {
  std::string path = Slashed(strIn);
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    strPath.clear();
    strFileName = path;
    return;
  }
  strPath = path.substr(0, bContainSlash ? slash + 1 : slash);
  strFileName = path.substr(slash + 1);
}

std::string PathUtils::GetPathUnderAssets(const std::string& strPath, bool bAddSlash) {
  std::string path = Slashed(strPath);
  platform::World* world = platform::World::Current();
  std::string data = world ? Slashed(world->GetFolders().data.string()) : std::string();
  if (!data.empty()) {
    for (size_t pos = path.find(data); pos != std::string::npos; pos = path.find(data, pos + 6))
      path.replace(pos, data.size(), "Assets");
  }
  if (bAddSlash) path += "/";
  return path;
}

std::vector<std::string> PathUtils::GetAllPath(const std::string& strIn,
                                               const std::string& strContactPath,
                                               SearchOption eOption) {
  std::vector<std::string> out{Slashed(strContactPath + strIn)};
  if (eOption == SearchOption::TopDirectoryOnly) return out;
  std::vector<std::string> folders;
  CollectFolders(strIn, folders);
  for (const std::string& f : folders) out.push_back(Slashed(strContactPath + f));
  return out;
}

std::vector<std::string> PathUtils::GetAllFiles(const std::string& strIn,
                                                const std::string& strContactPath,
                                                SearchOption eOption) {
  std::vector<std::string> out;
  for (const std::string& f : ListedFiles(strIn, eOption)) out.push_back(strContactPath + f);
  return out;
}

std::vector<std::string> PathUtils::GetFileName(const std::string& strIn,
                                                const std::string& strContactPath, bool bPostfixed,
                                                SearchOption eOption) {
  std::vector<std::string> out;
  for (const std::string& f : ListedFiles(strIn, eOption)) {
    std::string name = f.substr(f.find_last_of('/') + 1);
    out.push_back(strContactPath + (bPostfixed ? name : WithoutExtension(name)));
  }
  return out;
}

std::vector<std::string> PathUtils::GetFileNameOnly(const std::string& strIn,
                                                    const std::string& strContactPath,
                                                    SearchOption eOption) {
  return GetFileName(strIn, strContactPath, false, eOption);
}

std::vector<std::string> PathUtils::GetFileNameWithPostfix(const std::string& strIn,
                                                           const std::string& strContactPath,
                                                           SearchOption eOption) {
  return GetFileName(strIn, strContactPath, true, eOption);
}

std::vector<std::string> PathUtils::GetFullPathName(const std::string& strIn, bool bPostfixed,
                                                    SearchOption eOption) {
  std::vector<std::string> out;
  for (const std::string& f : ListedFiles(strIn, eOption))
    out.push_back(bPostfixed ? f : WithoutExtension(f));
  return out;
}

bool PathUtils::IsDirectory(const std::string& strPath) {
  std::error_code ec;
  return fs::is_directory(fs::path(strPath), ec);
}

bool PathUtils::IsFileExists(const std::string& strPath) {
  std::error_code ec;
  fs::file_status st = fs::status(fs::path(strPath), ec);
  return !ec && fs::exists(st) && !fs::is_directory(st);
}

bool PathUtils::IsPersistentFileExists(const std::string& strPath) { return IsFileExists(strPath); }

bool PathUtils::IsStreamingFileExists(const std::string& strPath) {
  (void)strPath;
  return true;
}

void PathUtils::CreateDirectory(const std::string& strPath) {
  if (!IsDirectory(strPath)) fs::create_directories(fs::path(strPath));
}

std::string PathUtils::ConvertToAssetBundlePath(const std::string& strPath) {
  std::string streaming = Slashed(AppConst::AssetBundleDir());
  while (!streaming.empty() && streaming.back() == '/') streaming.pop_back();
  std::string last = streaming.substr(streaming.find_last_of('/') + 1);
  std::string path = strPath;
  const std::string key = "Resources";
  for (size_t pos = path.find(key); pos != std::string::npos;
       pos = path.find(key, pos + last.size()))
    path.replace(pos, key.size(), last);
  return path;
}

}  // namespace app
