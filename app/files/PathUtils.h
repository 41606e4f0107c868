// Path splitting, folder listings and existence tests. Listings are sorted by name and depth
// first, so their results do not depend on the file system's order.
#pragma once

#include <string>
#include <vector>

namespace app {

enum class SearchOption { TopDirectoryOnly, AllDirectories };

class PathUtils {
 public:
  static void GetPathAndFile(const std::string& strIn, std::string& strPath,
                             std::string& strFileName, bool bContainSlash);
  static std::string GetPathUnderAssets(const std::string& strPath, bool bAddSlash);
  static std::vector<std::string> GetAllPath(const std::string& strIn,
                                             const std::string& strContactPath,
                                             SearchOption eOption);
  static std::vector<std::string> GetAllFiles(const std::string& strIn,
                                              const std::string& strContactPath,
                                              SearchOption eOption);
  static std::vector<std::string> GetFileName(const std::string& strIn,
                                              const std::string& strContactPath, bool bPostfixed,
                                              SearchOption eOption);
  static std::vector<std::string> GetFileNameOnly(const std::string& strIn,
                                                  const std::string& strContactPath,
                                                  SearchOption eOption);
  static std::vector<std::string> GetFileNameWithPostfix(const std::string& strIn,
                                                         const std::string& strContactPath,
                                                         SearchOption eOption);
  static std::vector<std::string> GetFullPathName(const std::string& strIn, bool bPostfixed,
                                                  SearchOption eOption);
  static bool IsDirectory(const std::string& strPath);
  static bool IsFileExists(const std::string& strPath);
  static bool IsPersistentFileExists(const std::string& strPath);
  // Files of the packaged streaming folder are not probed.
  static bool IsStreamingFileExists(const std::string& strPath);
  static void CreateDirectory(const std::string& strPath);
  static std::string ConvertToAssetBundlePath(const std::string& strPath);

  // Sorted direct subfolders and files of a folder, as strPath + "/" + name. Throws
  // std::filesystem::filesystem_error when the folder cannot be listed.
  static void ListFolder(const std::string& strPath, std::vector<std::string>* pDirs,
                         std::vector<std::string>* pFiles);
};

}  // namespace app
