// File and folder utilities shared by the client: folder creation, deletion, copy and move,
// name splitting, text reading and writing with encoding detection, folder walks. Failures are
// written to the engine console where noted; the others pass to the caller as
// std::filesystem::filesystem_error. Folder walks visit entries sorted by name, depth first.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/files/TextEncoding.h"

namespace platform {
class Texture2D;
}

namespace app {

class FileUtils {
 public:
  using FileExecuteHandle = std::function<void(const std::string& strPath)>;
  using Extensions = std::optional<std::vector<std::string>>;

  // Folders
  static void CreatFilePath(const std::string& strFilePath);
  static void CreatPath(const std::string& strPath);
  static void DeleteDirectory(const std::string& strPath);
  static void SafeDeleteDirectory(const std::string& strPath);
  static void CopyDirectory(const std::string& strSrc, const std::string& strDst);
  static void SafeCopyDirectory(const std::string& strSrc, const std::string& strDst);
  static void MoveDirectory(const std::string& strSrc, const std::string& strDst);

  // Names
  static std::string RemoveExpandName(const std::string& strName);
  static std::string GetExpandName(const std::string& strName);
  static std::string GetFileNameByPath(const std::string& strPath);
  static std::string GetFileNameBySring(const std::string& strPath);

  // Texts and bytes
  static std::string ReadStringByFile(const std::string& strPath);
  static std::string ReadStringByResource(const std::string& strPath);
  static void WriteStringByFile(const std::string& strPath, std::string_view strContent);
  static void CreateFile(const std::string& strPath, std::string_view bytes);
  // Writes the bytes beside the file ("<path>.part"), then renames them over it, so the file holds
  // either its old or its new content; creates missing folders. False (with an error line) when
  // it fails; the old file is then untouched.
  static bool ReplaceFile(const std::string& strPath, std::string_view bytes);
  // The texture encoded as PNG, written through CreateFile.
  static void WriteTexture2DByFile(const std::string& strPath, const platform::Texture2D& kTexture);
  static void DeleteFile(const std::string& strPath);

  // Encodings
  static TextEncoding GetEncodingType(const std::string& strFilePath);
  static TextEncoding GetEncodingType(std::istream& kStream);
  // Answers false for a sequence cut off at the end.
  static bool IsUTF8Bytes(std::string_view bytes);
  static void ConvertFileEncoding(const std::string& strSrcFile, const std::string& strDstFile,
                                  TextEncoding eTarget);

  // Walks
  static void RecursionFileExecute(const std::string& strPath,
                                   const std::optional<std::string>& strExtension,
                                   const FileExecuteHandle& kHandle);
  static std::vector<std::string> GetAllFileNamesByPath(const std::string& strPath,
                                                        const Extensions& kExtensions);
  static bool ExpandFilter(const std::string& strName, const Extensions& kExtensions);

 private:
  static TextEncoding DetectEncoding(std::string_view bytes);
};

}  // namespace app
