// A project manifest: its version triple and its asset entries (name -> digest and size), kept in
// the order they were added. Reading is lenient where the format says so (integers as digit texts,
// missing "assets", skipped empty names and null values) and strict where the names become paths:
// a name ("\" read as "/") that is empty, absolute, holds "..", a NUL or a drive prefix, a "md5"
// that is not 32 hex digits, or a "size" that is not a non-negative decimal makes the manifest
// malformed. A text that is not JSON reads as empty and is malformed too.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "network/hotupdate/PatchVersion.h"

namespace net {

class PatchData {
 public:
  PatchData() = default;
  // md5 and size of the entry object; Valid once both are read.
  PatchData(std::string name, const nlohmann::ordered_json& entry,
            std::shared_ptr<PatchVersion> version);

  const std::string& Name() const { return m_Name; }
  const std::string& MD5() const { return m_MD5; }
  std::int32_t Size() const { return m_Size; }
  const std::shared_ptr<PatchVersion>& Version() const { return m_Version; }
  bool Valid() const { return m_Valid; }
  nlohmann::ordered_json ConverToJsonData() const;

  std::string m_Name;
  std::string m_MD5;
  std::int32_t m_Size = 0;
  std::shared_ptr<PatchVersion> m_Version;
  bool m_Valid = false;
};

class PatchList {
 public:
  // The entries in the order they were added.
  const std::vector<PatchData>& PatchDataList() const { return m_PatchDataList; }
  const PatchData* Find(const std::string& name) const;
  const std::shared_ptr<PatchVersion>& Version() const { return m_Version; }

  // Replaces the content with the manifest text; the total size of the entries in MB. A repeated
  // name: the last counts.
  float Init(const std::string& strText);
  // Remembers the path and reads it (a missing file reads as empty).
  float InitFromFile(const std::string& strPath);
  // Writes the manifest to strPath, or to the remembered path when empty; without a version,
  // logs "Json Data is null" and writes nothing. The file is replaced whole (or left as it was:
  // false).
  bool Save(const std::string& strPath = {}) const;
  // The names of the other list's entries this list lacks or holds with another digest (exact
  // comparison), in the other list's order; their total size in MB.
  std::vector<std::string> Compare(const PatchList& other, float& fTotalMB) const;
  // Sets one entry (in place when the name is there) and saves to the remembered path.
  bool Update(const std::string& name, const PatchData& entry);

  // The last Init found a malformed text, and why.
  bool Malformed() const { return !m_strError.empty(); }
  const std::string& Error() const { return m_strError; }
  std::string m_strFileName;

 private:
  std::vector<PatchData> m_PatchDataList;
  std::shared_ptr<PatchVersion> m_Version;
  std::string m_strError;
};

// The update service's reply. Init overwrites every field; when "code" is not 200 only code.
class PatchServerData {
 public:
  // False (and Error) when the text is not a JSON object, or "code" is 200 and "data" is not an
  // object; then only code may have changed.
  bool Init(const std::string& strText);
  // The key's value as a decimal 32-bit integer (a number or digit text) / as text (a number
  // gives its decimal text); 0 / "" when missing, null or unreadable.
  static std::int32_t IntJson(const nlohmann::json& json, const char* key);
  static std::string StringJson(const nlohmann::json& json, const char* key);

  int Code() const { return code; }
  const std::string& NoticeDesc() const { return noticeDesc; }
  int ServerStatus() const { return serverStatus; }
  const std::string& Version() const { return version; }
  int Has() const { return has; }
  const std::string& Url() const { return url; }
  const std::string& UpdateDesc() const { return updateDesc; }
  int HasPkg() const { return hasPkg; }
  const std::string& PkgUrl() const { return pkgUrl; }
  int PkgVer() const { return pkgVer; }
  const std::string& Delta() const { return delta; }
  const std::string& UpdateSize() const { return updateSize; }
  const std::string& ProducVer() const { return producVer; }
  const std::string& Error() const { return m_strError; }

  int code = 0;
  std::string noticeDesc;
  int serverStatus = 0;
  std::string version;
  int has = 0;
  std::string url;
  std::string updateDesc;
  int hasPkg = 0;
  std::string pkgUrl;
  int pkgVer = 0;
  std::string delta;
  std::string updateSize;
  std::string producVer;

 private:
  std::string m_strError;
};

// A manifest entry name made safe to use as a path below the content folder ("\" becomes "/");
// none when it is empty, absolute, holds a ".." part, a NUL or a drive prefix.
std::optional<std::string> SafeEntryName(const std::string& name);

}  // namespace net
