/*
 * Builds file and folder operations on std::filesystem and on whole-file reads and writes. Folder
 * operations get one level from PathUtils::ListFolder and recurse into the subfolders themselves
 * where needed. Text passes through DecodeText and EncodeText, with the encoding taken from the
 * leading bytes or from a scan of the content. Error handling differs by method: some log and
 * carry on, others let the exception reach the caller, so check which kind a method is before
 * relying on it.
 */
#include "app/files/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "app/files/PathUtils.h"
#include "app/log/AppLog.h"
#include "app/script/ScriptSource.h"
#include "platform_api/assets/Texture2D.h"

namespace fs = std::filesystem;

namespace app {

namespace {

// The size test comes first because the subtraction would wrap around for a string shorter than
// the tail.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string FileName(const std::string& strPath) {
  // Without a slash find_last_of gives npos, and npos + 1 is 0, so the whole string is returned. A
  // path ending in a slash gives an empty name.
  return strPath.substr(strPath.find_last_of('/') + 1);
}

// Reads all bytes; throws std::filesystem::filesystem_error when the file cannot be read.
std::string ReadAllBytes(const std::string& strPath) {
  std::ifstream in(strPath, std::ios::binary);
  // Streams need not set errno, and an error code of 0 would read as success, hence the fallback
  // to EIO.
  if (!in)
    throw fs::filesystem_error("cannot open file", fs::path(strPath),
                               std::error_code(errno ? errno : EIO, std::generic_category()));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad())
    throw fs::filesystem_error("cannot read file", fs::path(strPath),
                               std::error_code(EIO, std::generic_category()));
  return bytes;
}

void WriteAllBytes(const std::string& strPath, std::string_view bytes) {
  std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
  if (!out)
    throw fs::filesystem_error("cannot open file for writing", fs::path(strPath),
                               std::error_code(errno ? errno : EIO, std::generic_category()));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing here brings a failed write, such as on a full disk, to light before the check; left
  // to the destructor it would go unnoticed.
  out.flush();
  if (!out)
    throw fs::filesystem_error("cannot write file", fs::path(strPath),
                               std::error_code(errno ? errno : EIO, std::generic_category()));
}

// Copies the files of one level, then recurses into its folders. An existing target file counts as
// an error under copy_options::none: with bSafe it is kept and the copy goes on, without it the
// exception ends the copy halfway. Failures to list or create a folder throw in both modes.
void CopyFolder(const std::string& strSrc, const std::string& strDst, bool bSafe) {
  fs::create_directories(fs::path(strDst));
  std::vector<std::string> dirs;
  std::vector<std::string> files;
  PathUtils::ListFolder(strSrc, &dirs, &files);
  for (const std::string& f : files) {
    std::string target = strDst + "/" + FileName(f);
    if (bSafe) {
      std::error_code ec;
      fs::copy_file(fs::path(f), fs::path(target), fs::copy_options::none, ec);
    } else {
      fs::copy_file(fs::path(f), fs::path(target), fs::copy_options::none);
    }
  }
  for (const std::string& d : dirs) {
    std::string target = strDst + "/" + FileName(d);
    fs::create_directories(fs::path(target));
    CopyFolder(d, target, bSafe);
  }
}

// Empties the folder but leaves the folder itself. A folder that cannot be listed is skipped, and
// failed removals are ignored through ec, so whatever cannot be deleted stays behind, along with
// its parent folders.
void SafeEmpty(const std::string& strPath) {
  std::vector<std::string> dirs;
  std::vector<std::string> files;
  try {
    PathUtils::ListFolder(strPath, &dirs, &files);
  } catch (const fs::filesystem_error&) {
    return;
  }
  std::error_code ec;
  for (const std::string& d : dirs) {
    // The subfolder has to be emptied first, since fs::remove refuses a folder that still has
    // content.
    SafeEmpty(d);
    fs::remove(fs::path(d), ec);
  }
  for (const std::string& f : files) fs::remove(fs::path(f), ec);
}

}  // namespace

void FileUtils::CreatFilePath(const std::string& strFilePath) {
  // A bare file name has an empty parent, for which there is nothing to create.
  fs::path parent = fs::path(strFilePath).parent_path();
  if (!parent.empty() && !fs::is_directory(parent)) fs::create_directories(parent);
}

void FileUtils::CreatPath(const std::string& strPath) {
  if (!fs::is_directory(fs::path(strPath))) fs::create_directories(fs::path(strPath));
}

// Removes the content and keeps the folder itself. Unlike SafeDeleteDirectory it throws at the
// first failure, and what was deleted by then is gone.
void FileUtils::DeleteDirectory(const std::string& strPath) {
  std::vector<std::string> dirs;
  std::vector<std::string> files;
  PathUtils::ListFolder(strPath, &dirs, &files);
  for (const std::string& d : dirs) fs::remove_all(fs::path(d));
  for (const std::string& f : files) fs::remove(fs::path(f));
}

void FileUtils::SafeDeleteDirectory(const std::string& strPath) { SafeEmpty(strPath); }

void FileUtils::CopyDirectory(const std::string& strSrc, const std::string& strDst) {
  CopyFolder(strSrc, strDst, false);
}

void FileUtils::SafeCopyDirectory(const std::string& strSrc, const std::string& strDst) {
  CopyFolder(strSrc, strDst, true);
}

void FileUtils::MoveDirectory(const std::string& strSrc, const std::string& strDst) {
  // A missing source is silently accepted, so returning normally does not prove that anything was
  // moved.
  if (!fs::is_directory(fs::path(strSrc))) return;
  // symlink_status does not follow links, so even a dangling link blocks the move. The check is
  // needed because a rename may replace an empty folder on POSIX systems.
  if (fs::exists(fs::symlink_status(fs::path(strDst))))
    throw fs::filesystem_error("cannot move folder, the destination exists", fs::path(strSrc),
                               fs::path(strDst), std::make_error_code(std::errc::file_exists));
  fs::rename(fs::path(strSrc), fs::path(strDst));
}

std::string FileUtils::RemoveExpandName(const std::string& strName) {
  // Cuts at the last dot only: "a.tar.gz" becomes "a.tar", and a name without a dot is returned
  // whole.
  size_t dot = strName.find_last_of('.');
  return dot == std::string::npos ? strName : strName.substr(0, dot);
}

std::string FileUtils::GetExpandName(const std::string& strName) {
  size_t dot = strName.find_last_of('.');
  // "a.tar.gz" gives "gz", without the dot. A name without a dot comes back whole, not empty.
  return dot == std::string::npos ? strName : strName.substr(dot + 1);
}

std::string FileUtils::GetFileNameByPath(const std::string& strPath) { return FileName(strPath); }

std::string FileUtils::GetFileNameBySring(const std::string& strPath) { return FileName(strPath); }

std::string FileUtils::ReadStringByResource(const std::string& strPath) {
  // The extension is that of the file's own name; a dot in a folder name is kept.
  std::string path = strPath;
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t dot = path.rfind('.');
  // "ui/text.txt" becomes "ui/text", while in "ui.v2/text" the dot lies before the slash and the
  // path stays as it is.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
  // An absent text becomes an empty string, so the caller cannot tell it from an empty one.
  return ReadPackagedText(path).value_or(std::string());
}

// A missing file and a failed read both give an empty string plus a console line; no standard
// exception from reading or decoding leaves the method.
std::string FileUtils::ReadStringByFile(const std::string& strPath) {
  if (!PathUtils::IsFileExists(strPath)) {
    applog::ConsoleOnlyInfo("path dont exists ! : " + strPath);
    return "";
  }
  try {
    std::string bytes = ReadAllBytes(strPath);
    TextEncoding enc = TextEncoding::UTF8;
    // Only the two UTF-16 byte order marks are looked for; anything else is decoded as UTF-8,
    // without the content scan of DetectEncoding.
    if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFE\xFF") == 0)
      enc = TextEncoding::UTF16BE;
    else if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFF\xFE") == 0)
      enc = TextEncoding::UTF16LE;
    return DecodeText(bytes, enc);
  } catch (const std::exception& e) {
    applog::ConsoleOnlyInfo(std::string("Load text fail ! message:") + e.what());
    return "";
  }
}

void FileUtils::WriteStringByFile(const std::string& strPath, std::string_view strContent) {
  CreateFile(strPath, strContent);
}

// Creates missing folders and overwrites an existing file in place. A failure is only logged, and
// the old content may already be lost by then; ReplaceFile keeps it and reports the result.
void FileUtils::CreateFile(const std::string& strPath, std::string_view bytes) {
  try {
    CreatFilePath(strPath);
    WriteAllBytes(strPath, bytes);
  } catch (const std::exception& e) {
    applog::ConsoleOnlyError(std::string("File Create Fail! \n") + e.what());
  }
}

bool FileUtils::ReplaceFile(const std::string& strPath, std::string_view bytes) {
  const std::string partial = strPath + ".part";
  try {
    CreatFilePath(strPath);
    WriteAllBytes(partial, bytes);
    // The partial file lies in the same folder, so the rename stays within one file system and
    // does not have to copy.
    fs::rename(fs::path(partial), fs::path(strPath));
    return true;
  } catch (const std::exception& e) {
    std::error_code ec;
    // The error_code form keeps a failed cleanup from throwing out of the handler.
    fs::remove(fs::path(partial), ec);
    applog::ConsoleOnlyError(std::string("File Replace Fail! \n") + e.what());
    return false;
  }
}

void FileUtils::WriteTexture2DByFile(const std::string& strPath,
                                     const platform::Texture2D& kTexture) {
  const std::vector<std::uint8_t> png = kTexture.EncodePng();
  CreateFile(strPath, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

// A missing file is only logged, but a removal that fails throws.
void FileUtils::DeleteFile(const std::string& strPath) {
  if (PathUtils::IsFileExists(strPath)) {
    fs::remove(fs::path(strPath));
    return;
  }
  applog::ConsoleOnlyInfo("File:[" + strPath + "] dont exists");
}

// Checks the structure of the sequences: charByteCounter holds the bytes the current character
// still needs, counting the present one, and is 1 between characters. Lead bytes for up to six
// bytes are accepted, and overlong forms are not looked for. Empty input passes.
bool FileUtils::IsUTF8Bytes(std::string_view bytes) {
  int charByteCounter = 1;
  for (char ch : bytes) {
    auto cur = static_cast<unsigned char>(ch);
    if (charByteCounter == 1) {
      // Each shift that leaves the top bit set adds one byte: 0xE4 turns into 0xC8, 0x90 and 0x20,
      // giving 3. A stray continuation byte such as 0x80 leaves the count at 1 and is refused.
      if (cur >= 0x80) {
        while (((cur <<= 1) & 0x80) != 0) ++charByteCounter;
        if (charByteCounter == 1 || charByteCounter > 6) return false;
      }
    } else {
      if ((cur & 0xC0) != 0x80) return false;
      --charByteCounter;
    }
  }
  return charByteCounter == 1;
}

TextEncoding FileUtils::DetectEncoding(std::string_view bytes) {
  // Plain ASCII and empty input count as UTF-8 here. The separate test for the mark matters for
  // marked data whose later bytes fail the scan, such as a sequence cut off at the end.
  if (IsUTF8Bytes(bytes) || (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF"))
    return TextEncoding::UTF8;
  if (bytes.size() >= 3 && bytes.substr(0, 3) == std::string_view("\xFE\xFF\x00", 3))
    return TextEncoding::UTF16BE;
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xFF\xFE\x41") return TextEncoding::UTF16LE;
  return TextEncoding::Default;
}

TextEncoding FileUtils::GetEncodingType(const std::string& strFilePath) {
  return DetectEncoding(ReadAllBytes(strFilePath));
}

TextEncoding FileUtils::GetEncodingType(std::istream& kStream) {
  // Reads from the current position to the end and does not rewind, so the caller has to seek
  // before using the stream again.
  std::string bytes((std::istreambuf_iterator<char>(kStream)), std::istreambuf_iterator<char>());
  return DetectEncoding(bytes);
}

void FileUtils::ConvertFileEncoding(const std::string& strSrcFile, const std::string& strDstFile,
                                    TextEncoding eTarget) {
  std::string bytes = ReadAllBytes(strSrcFile);
  std::string text = DecodeText(bytes, DetectEncoding(bytes));
  // An empty destination means converting in place, which works because all bytes were read before
  // the file is opened and truncated.
  WriteAllBytes(strDstFile.empty() ? strSrcFile : strDstFile, EncodeText(text, eTarget));
}

// Handles the files of a folder before its subfolders. An exception from the handler is logged
// with the file and the walk goes on, whereas a folder that cannot be listed ends the walk with an
// exception.
void FileUtils::RecursionFileExecute(const std::string& strPath,
                                     const std::optional<std::string>& strExtension,
                                     const FileExecuteHandle& kHandle) {
  std::vector<std::string> dirs;
  std::vector<std::string> files;
  PathUtils::ListFolder(strPath, &dirs, &files);
  for (const std::string& f : files) {
    // No extension lets every file through. The extension is given without its dot: "txt" matches
    // "a.txt" but not "atxt".
    if (strExtension && !EndsWith(f, "." + *strExtension)) continue;
    try {
      if (kHandle) kHandle(f);
    } catch (const std::exception& e) {
      applog::ConsoleOnlyError("RecursionFileExecute Error :" + f + " Exception:" + e.what());
    } catch (...) {
      applog::ConsoleOnlyError("RecursionFileExecute Error :" + f + " Exception:unknown error");
    }
  }
  for (const std::string& d : dirs) RecursionFileExecute(d, strExtension, kHandle);
}

// Returns the entries as ListFolder gave them, not the bare names; the files of a folder come
// before those of its subfolders.
std::vector<std::string> FileUtils::GetAllFileNamesByPath(const std::string& strPath,
                                                          const Extensions& kExtensions) {
  std::vector<std::string> out;
  std::vector<std::string> dirs;
  std::vector<std::string> files;
  PathUtils::ListFolder(strPath, &dirs, &files);
  // The filter sees the file's own name, so a dot in a folder name does not count.
  for (const std::string& f : files)
    if (ExpandFilter(FileName(f), kExtensions)) out.push_back(f);
  for (const std::string& d : dirs) {
    std::vector<std::string> sub = GetAllFileNamesByPath(d, kExtensions);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

// Has three cases: no list accepts every name, an empty list accepts only names without a dot, and
// a filled list accepts a name that ends in a dot plus one of its extensions.
bool FileUtils::ExpandFilter(const std::string& strName, const Extensions& kExtensions) {
  if (!kExtensions) return true;
  if (kExtensions->empty()) return strName.find('.') == std::string::npos;
  return std::any_of(kExtensions->begin(), kExtensions->end(),
                     [&](const std::string& ext) { return EndsWith(strName, "." + ext); });
}

}  // namespace app
