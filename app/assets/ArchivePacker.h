// Builds the archives and the dependency manifest of a resource folder tree, as the archive
// manager looks them up. Every folder's files make one archive named after the folder
// ("UI/Login/Wnd.json" -> archive "ui/login.ab", entry "ui/login/wnd.json"); a file directly in
// the source folder makes an archive of its own. A folder can say otherwise in a file
// ".archive" holding one word:
//   folder   the default
//   tree     the folder and everything below it make one archive (e.g. "Lua" -> "lua.ab")
//   each     every file of the folder is an archive of its own ("Scenes/Ground.json" ->
//            "scenes/ground.ab")
// Files and folders whose names begin with "." are left out. Entries are ordered by depth,
// then by path. An asset reference {"$asset": "Path/Name"} in a JSON file makes its archive
// depend on the archive holding that asset; the manifest (archive "AssetManifest", asset
// "manifest.json") lists each archive's dependencies, indirect ones included, in load order.
// Archives whose name contains an enciphered kind (AppConst::EncryptList) are enciphered as a
// whole with XXTEA under the archive key.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct PackOptions {
  std::string strSourceDir;
  std::string strOutDir;
  std::optional<std::string> strKey;  // the archive key setting when not given
  bool bPlain = false;                // encipher nothing
};

struct PackReport {
  std::vector<std::string> kArchives;    // archive names written, the manifest archive last
  std::vector<std::string> kEnciphered;  // those of them enciphered
  std::vector<std::string> kWarnings;
};

class ArchivePacker {
 public:
  static constexpr const char* kMarkerFile = ".archive";
  static constexpr const char* kManifestEntry = "manifest.json";

  // False (and *pError) when the source cannot be read, the tree is ambiguous or an archive
  // cannot be written.
  static bool Pack(const PackOptions& kOptions, PackReport* pReport, std::string* pError);
};

}  // namespace app
