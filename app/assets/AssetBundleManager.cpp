/*
 * Resolves resource names to full archive paths, loads the archives and records them in
 * m_kWeakRefList under the full path. A load first needs HasManifest, then looks in the table, and
 * on a miss loads the dependencies before the archive itself. Dependencies are loaded with
 * bDepLoad set, which stops them from loading their own, because the manifest already lists
 * indirect ones. LoadSync does this at once; the routines spread it over frames and check after
 * each wait that the manager still exists. Enciphered archives are read and deciphered in memory,
 * the others are loaded straight from their file.
 */
#include "app/assets/AssetBundleManager.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/config/AppConst.h"
#include "app/config/GameMode.h"
#include "app/log/AppLog.h"
#include "app/startup/PlatformServices.h"
#include "platform_api/crypto/Xxtea.h"
#include "platform_api/files/Folders.h"
#include "platform_api/scene/World.h"

namespace app {
namespace {

std::string Lower(std::string s) { return platform::ToLowerAscii(std::move(s)); }

// An empty part must be turned away: find would match it at the same position forever and the loop
// would not end.
void EraseAll(std::string& s, const std::string& part) {
  if (part.empty()) return;
  for (std::size_t pos = s.find(part); pos != std::string::npos; pos = s.find(part, pos))
    s.erase(pos, part.size());
}

// The path absolute and lexically normal, without a trailing separator.
std::filesystem::path Normal(const std::string& strPath) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(strPath, ec);
  // If no absolute path can be formed, the path is used as given.
  if (ec) p = strPath;
  p = p.lexically_normal();
  // A path such as "/a/b/" has no file name and is cut to "/a/b", so it compares equal to the form
  // without the separator. The root itself stays.
  if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
  return p;
}

// How many parts `base` has when it is a leading part of `path` (whole names only), else -1;
// with the rest of `path` below it, "/"-separated, in *pRest.
int PrefixDepth(const std::filesystem::path& path, const std::filesystem::path& base,
                std::string* pRest) {
  // With path "/a/b/ui/x.ab" and base "/a/b" the parts "/", "a" and "b" match, giving depth 3 and
  // the rest "ui/x.ab". Comparing whole parts keeps "/a/bc" from counting as lying in "/a/b".
  auto p = path.begin();
  int depth = 0;
  for (auto b = base.begin(); b != base.end(); ++b, ++p, ++depth) {
    if (p == path.end() || *p != *b) return -1;
  }
  std::string rest;
  for (; p != path.end(); ++p) {
    // A trailing separator shows up as an empty last part, which adds nothing to the name.
    if (p->empty()) continue;
    if (!rest.empty()) rest += '/';
    rest += p->string();
  }
  *pRest = std::move(rest);
  return depth;
}

// The version becomes a folder name, so separators are refused, and the need for a digit rules out
// "", "." and "..". "1.2.0" passes.
bool IsVersionText(const std::string& s) {
  bool digit = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c != '.') {
      return false;
    }
  }
  return digit;
}

}  // namespace

// ---------------------------------------------------------------- names and places

std::string AssetBundleManager::ArchiveName(const std::string& strPath) {
  std::string name = strPath;
  // A name that already holds the suffix is not given another, so archive names from the manifest
  // can be passed through again: "UI/Login" gives "ui/login.ab", and that gives itself.
  if (name.find(AppConst::ABPostfix()) == std::string::npos) name += AppConst::ABPostfix();
  return Lower(name);
}

// "UI\Login\Wnd" becomes "UI/Login/Wnd", loses its last part and gives "ui/login.ab". A name
// without a separator is treated as in ArchiveName.
std::string AssetBundleManager::FolderArchiveName(const std::string& strPath) {
  std::string path = strPath;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos) path.erase(slash);
  return ArchiveName(path);
}

std::string AssetBundleManager::StreamingDir() const {
  return GetWorld().GetFolders().streaming.string();
}
std::string AssetBundleManager::PersistentDir() const {
  return GetWorld().GetFolders().persistent.string();
}
std::string AssetBundleManager::DataDir() const { return GetWorld().GetFolders().data.string(); }

bool AssetBundleManager::SetVersion(const std::string& strVersion) {
  if (!strVersion.empty() && !IsVersionText(strVersion)) {
    applog::Error("Content version refused: " + strVersion);
    return false;
  }
  // Paths resolved earlier stay in m_filePathList, so a new version takes effect only for names
  // first looked up afterwards.
  m_version = strVersion;
  return true;
}

// The result of IsFileExists can be ignored, since a refused name leaves the path empty; callers
// test for that.
std::string AssetBundleManager::GetAssetbundleFullName(const std::string& strName) {
  std::string full;
  IsFileExists(ArchiveName(strName), full, true);
  return full;
}

std::string AssetBundleManager::GetAssetbundleFullNameDir(const std::string& strName) {
  std::string full;
  IsFileExists(FolderArchiveName(strName), full, true);
  return full;
}

AssetBundleManager::Place AssetBundleManager::PlaceOf(const std::string& strFullPath,
                                                      std::string* pName) const {
  // The deepest of the folders holding the path wins, so a persistent folder inside the
  // streaming one (or the other way round) is told apart.
  const std::filesystem::path path = Normal(strFullPath);
  struct Root {
    std::string dir;
    Place place;
  };
  // With version "2.1", the path "2.1/ui/login.ab" below the persistent folder matches the first
  // two roots. The first is deeper and gives the name "ui/login.ab"; the second alone would leave
  // "2.1/" in front, which fits no manifest entry. Without a version both are the same folder.
  const Root roots[] = {{PersistentDir() + "/" + Version(), Place::Persistent},
                        {PersistentDir(), Place::Persistent},
                        {StreamingDir(), Place::Streaming}};
  int best = -1;
  Place place = Place::Elsewhere;
  std::string name;
  for (const Root& r : roots) {
    std::string rest;
    const int depth = PrefixDepth(path, Normal(r.dir), &rest);
    // An empty rest means the path is the root folder itself, which does not count as lying in it.
    // On equal depth the earlier root stays.
    if (depth > best && !rest.empty()) {
      best = depth;
      place = r.place;
      name = std::move(rest);
    }
  }
  if (pName) *pName = place == Place::Elsewhere ? path.filename().string() : name;
  return place;
}

// Turns a full path back into the archive name below its folder; a path outside the known folders
// is returned unchanged.
std::string AssetBundleManager::GetAssetBundleName(const std::string& strFullPath,
                                                   bool bPostFix) const {
  (void)bPostFix;
  std::string name;
  if (PlaceOf(strFullPath, &name) == Place::Elsewhere) return strFullPath;
  return name;
}

// Brings a name into the form the manifest uses, whether it comes with the data folder in front,
// with the suffix already on, or as a plain resource path.
std::string AssetBundleManager::GetAssetBundleRelativeName(const std::string& strName) const {
  std::string name = strName;
  EraseAll(name, DataDir() + "/");
  return ArchiveName(name);
}

bool AssetBundleManager::IsFileExists(std::string strPath, std::string& strFinalPath,
                                      bool bTolower) {
  if (bTolower) strPath = Lower(std::move(strPath));
  // A name is resolved once. A file that appears in the persistent folder later does not change
  // where the name points.
  if (auto it = m_filePathList.find(strPath); it != m_filePathList.end()) {
    strFinalPath = it->second;
    auto e = m_filePathExistsList.find(strFinalPath);
    return e != m_filePathExistsList.end() && e->second;
  }
  // Refusals are not stored, so a bad name is checked and logged on each call.
  if (!platform::IsSafeRelativePath(strPath)) {
    applog::Error("Archive name refused: " + strPath);
    strFinalPath.clear();
    return false;
  }
  // Version() brings its own "/", so version "2.1" gives "2.1/ui/login.ab" below the persistent
  // folder, and no version gives "ui/login.ab".
  std::string candidate = PersistentDir() + "/" + Version() + strPath;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(candidate, ec)) candidate = StreamingDir() + "/" + strPath;
  m_filePathList[strPath] = candidate;
  // Also set for the packaged path, which was not probed. True therefore means that the name has a
  // place, and an absent file shows only when loading fails.
  m_filePathExistsList[candidate] = true;
  strFinalPath = candidate;
  return true;
}

bool AssetBundleManager::IsFullPathFileExists(const std::string& strFullPath) {
  if (auto it = m_filePathExistsList.find(strFullPath); it != m_filePathExistsList.end())
    return it->second;
  bool present = true;  // packaged files are not probed
  if (PlaceOf(strFullPath, nullptr) != Place::Streaming) {
    std::error_code ec;
    present = std::filesystem::is_regular_file(strFullPath, ec);
  }
  // Only presence is remembered: a missing file is probed again next time and found once it
  // arrives, while one seen before is reported present even if deleted since.
  if (present) m_filePathExistsList[strFullPath] = true;
  return present;
}

// ---------------------------------------------------------------- manifest and table

bool AssetBundleManager::HasManifest() {
  // Success is kept for good, but a failure is not, so each later call tries again.
  if (m_Manifest) return true;
  std::string full;
  // Lower-casing is off because the manifest archive's name is mixed case.
  if (!IsFileExists(kManifestArchive, full, false)) return false;
  // Loaded directly and not through LoadSync, which calls HasManifest itself.
  std::shared_ptr<platform::Archive> archive = LoadArchiveNow(full);
  if (!archive) return false;
  m_Manifest = archive->LoadAsset<platform::ArchiveManifest>(kManifestAsset);
  if (!m_Manifest) {
    applog::Error("The manifest archive " + full + " holds no manifest");
    archive->Unload(true);
    return false;
  }
  // Holding the archive keeps it loaded for as long as the manager uses its manifest.
  m_kManifestArchive = std::move(archive);
  return true;
}

std::shared_ptr<AssetbundleRef> AssetBundleManager::GetAssetbundleRef(const std::string& strName) {
  const std::string full = GetAssetbundleFullName(strName);
  auto it = m_kWeakRefList.find(full);
  // The ref found may no longer give an archive, so callers test GetAssetBundle for null as
  // LoadSync does.
  return it == m_kWeakRefList.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- deciphering

bool AssetBundleManager::IsEncipheredName(const std::string& strName) {
  for (const std::string& kind : AppConst::EncryptList()) {
    // The kind may stand anywhere in the name, folder parts included: a kind "lua" would match
    // both "lua.ab" and "ui/luatools.ab". An empty kind is skipped because it would match every
    // name.
    if (!kind.empty() && strName.find(kind) != std::string::npos) return true;
  }
  return false;
}

bool AssetBundleManager::NeedsDecryption(const std::string& strFullPath) const {
  const GameMode mode = CurrentGameMode();
  if (mode != GameMode::REL && mode != GameMode::BETA) return false;
  std::string name;
  // Only the name below the holding folder is tested; otherwise a kind occurring in the install
  // path would mark all archives as enciphered.
  PlaceOf(strFullPath, &name);
  return IsEncipheredName(name);
}

std::optional<std::vector<std::uint8_t>> AssetBundleManager::Decryption(
    const std::string& strFullPath) {
  std::optional<std::vector<std::uint8_t>> bytes;
  std::string relative;
  if (PlaceOf(strFullPath, &relative) == Place::Streaming) {
    applog::Info(relative);
    // Packaged files are read through the platform bridge by their relative name, not opened by
    // path.
    bytes = PlatformServices::PlatformBridge().LoadByteArray(relative);
  } else {
    std::ifstream in(strFullPath, std::ios::binary);
    if (in) bytes.emplace((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in || in.bad()) {
      applog::Error("Archive " + strFullPath + " cannot be read: " + std::strerror(errno));
      return std::nullopt;
    }
  }
  if (!bytes || bytes->empty()) return std::nullopt;
  // The packer uses this same key unless its options give another, and an archive enciphered under
  // a different key cannot be read here.
  std::optional<std::vector<std::uint8_t>> plain =
      platform::xxtea::Decrypt(*bytes, AppConst::EncryptKey());
  // An empty result counts as failure too, so callers get either usable bytes or nothing.
  if (!plain || plain->empty()) {
    applog::Error("Archive " + strFullPath + " cannot be deciphered: wrong key or damaged file");
    return std::nullopt;
  }
  return plain;
}

std::shared_ptr<platform::Archive> AssetBundleManager::LoadArchiveNow(
    const std::string& strFullPath) {
  // An empty path is what a refused name resolves to.
  if (strFullPath.empty()) return nullptr;
  if (!NeedsDecryption(strFullPath))
    return platform::Archive::LoadFromFile(GetWorld(), strFullPath);
  std::optional<std::vector<std::uint8_t>> bytes = Decryption(strFullPath);
  if (!bytes) return nullptr;
  return platform::Archive::LoadFromMemory(GetWorld(), std::move(*bytes));
}

std::shared_ptr<platform::ArchiveLoadRequest> AssetBundleManager::LoadArchiveOverFrames(
    const std::string& strFullPath) {
  if (!NeedsDecryption(strFullPath))
    return platform::Archive::LoadFromFileAsync(GetWorld(), strFullPath);
  // Reading and deciphering happen at once in the calling frame; only the archive load is spread.
  // On failure an empty buffer is passed, so the caller still has a request to wait for and reads
  // the outcome from its archive.
  std::optional<std::vector<std::uint8_t>> bytes = Decryption(strFullPath);
  return platform::Archive::LoadFromMemoryAsync(
      GetWorld(), bytes ? std::move(*bytes) : std::vector<std::uint8_t>{});
}

// ---------------------------------------------------------------- loads at once

bool AssetBundleManager::IsAssetBundleFileExistsSync(
    const std::string& strFullPath, bool bDepLoad,
    std::shared_ptr<platform::Archive>& kAssetBundle) {
  // Dependencies go first, so they are in place when the archive itself is loaded.
  if (!bDepLoad) LoadDependenciesSync(GetAssetBundleName(strFullPath));
  kAssetBundle = LoadArchiveNow(strFullPath);
  return kAssetBundle != nullptr;
}

std::shared_ptr<platform::Archive> AssetBundleManager::LoadSync(const std::string& strResName,
                                                                bool bDepLoad) {
  if (!m_bUseAssetsBundle || !HasManifest()) return nullptr;
  const std::string full = GetAssetbundleFullName(strResName);
  if (full.empty()) return nullptr;
  if (auto it = m_kWeakRefList.find(full); it != m_kWeakRefList.end()) {
    if (std::shared_ptr<platform::Archive> live = it->second->GetAssetBundle()) {
      // Asked for even on a hit: the archive may have entered the table as a dependency, a load
      // that skips this step, or one of its dependencies may be gone by now.
      if (!bDepLoad) LoadDependenciesSync(GetAssetBundleName(full));
      return live;
    }
  }
  std::shared_ptr<platform::Archive> archive;
  IsAssetBundleFileExistsSync(full, bDepLoad, archive);
  // Only successes are recorded. This also replaces an entry whose archive is no longer alive.
  if (archive) m_kWeakRefList[full] = std::make_shared<AssetbundleRef>(archive, bDepLoad);
  return archive;
}

void AssetBundleManager::LoadDependenciesSync(const std::string& strName) {
  if (!HasManifest()) return;
  for (const std::string& dep :
       m_Manifest->GetAllDependencies(GetAssetBundleRelativeName(strName))) {
    // The result is dropped, so a dependency that fails to load does not stop the others or the
    // archive that needs it.
    if (!dep.empty()) LoadSync(dep, true);
  }
}

// ---------------------------------------------------------------- loads over frames

platform::Routine AssetBundleManager::IsAssetBundleFileExistsASync(
    std::string strFullPath, bool bDepLoad, OnAssetBundleFileCheckCallback kCallback) {
  // The manager can go away while the routine waits, so self is tested after each wait before a
  // member is used. The strings are parameters by value for a like reason: a reference could
  // outlive the caller's string.
  platform::Ref<AssetBundleManager> self(this);
  if (!bDepLoad) {
    co_await LoadDependenciesASync(GetAssetBundleName(strFullPath));
    if (!self) co_return;
  }
  std::shared_ptr<platform::ArchiveLoadRequest> req = LoadArchiveOverFrames(strFullPath);
  co_await platform::WaitUntilDone(req);
  if (!self) co_return;
  // Runs before the last frame wait, so a routine awaiting this one finds its results already set.
  if (kCallback) kCallback(req->archive != nullptr, req->archive);
  co_await platform::NextFrame{};
}

platform::Routine AssetBundleManager::LoadDependenciesASync(std::string strName) {
  platform::Ref<AssetBundleManager> self(this);
  if (!HasManifest()) co_return;
  // A local list, so the loop does not depend on m_Manifest staying the same between frames.
  const std::vector<std::string> deps =
      m_Manifest->GetAllDependencies(GetAssetBundleRelativeName(strName));
  for (const std::string& dep : deps) {
    if (dep.empty()) continue;
    // One after another, in the manifest's load order.
    co_await LoadAsync(dep, nullptr, true);
    if (!self) co_return;
  }
  co_await platform::NextFrame{};
}

platform::Routine AssetBundleManager::LoadAsync(std::string strResName, OnArchiveLoaded kCallback,
                                                bool bDepLoad) {
  platform::Ref<AssetBundleManager> self(this);
  if (!m_bUseAssetsBundle) {
    if (kCallback) kCallback(nullptr);
    co_await platform::NextFrame{};
    co_return;
  }
  if (!HasManifest()) {
    if (kCallback) kCallback(nullptr);
    co_return;
  }
  std::string full = GetAssetbundleFullName(strResName);
  // From here on the callback comes a frame or more after the start, even for an archive already
  // loaded. The table is searched after the wait, so it includes loads that finished meanwhile.
  co_await platform::NextFrame{};
  if (!self) co_return;

  std::shared_ptr<platform::Archive> archive;
  auto hit = m_kWeakRefList.find(full);
  if (hit != m_kWeakRefList.end()) archive = hit->second->GetAssetBundle();
  if (!archive) {
    bool ok = false;
    // Captures locals of this routine by reference, which works because the routine awaits the
    // load that calls it.
    auto keep = [&](bool bRetVal, std::shared_ptr<platform::Archive> a) {
      ok = bRetVal;
      archive = std::move(a);
    };
    co_await IsAssetBundleFileExistsASync(full, bDepLoad, keep);
    if (!self) co_return;
    // Second try with the archive of the folder: for "UI/Login/Wnd", "ui/login/wnd.ab" failed and
    // "ui/login.ab" is next, provided the table already has an entry for it. Dependencies skip
    // this, as their names are archive names already.
    if (!ok && !bDepLoad) {
      const std::string dir = GetAssetbundleFullNameDir(strResName);
      auto entry = m_kWeakRefList.find(dir);
      if (entry != m_kWeakRefList.end()) {
        if (std::shared_ptr<platform::Archive> live = entry->second->GetAssetBundle()) {
          if (kCallback) kCallback(&live);
          co_return;
        }
        // The table entry written below must carry the path of the archive really loaded, not the
        // one that failed.
        full = dir;
        co_await IsAssetBundleFileExistsASync(full, false, keep);
        if (!self) co_return;
      }
    }
    if (ok && archive) m_kWeakRefList[full] = std::make_shared<AssetbundleRef>(archive, bDepLoad);
  }
  // The pointer leads to a local of this routine and is good only during the call; a callback that
  // wants to keep the archive copies the shared_ptr.
  if (kCallback) kCallback(&archive);
  co_await platform::NextFrame{};
}

// Finds or loads the archive as LoadAsync does, always with its dependencies on a miss and without
// the second try on the folder, then requests all its assets.
platform::Routine AssetBundleManager::LoadAllAsync(std::string strResName,
                                                   OnAllAssetsLoaded kCallback) {
  platform::Ref<AssetBundleManager> self(this);
  if (!m_bUseAssetsBundle) {
    if (kCallback) kCallback(nullptr);
    co_await platform::NextFrame{};
    co_return;
  }
  if (!HasManifest()) {
    if (kCallback) kCallback(nullptr);
    co_return;
  }
  const std::string full = GetAssetbundleFullName(strResName);
  co_await platform::NextFrame{};
  if (!self) co_return;

  std::shared_ptr<platform::Archive> archive;
  if (auto hit = m_kWeakRefList.find(full); hit != m_kWeakRefList.end())
    archive = hit->second->GetAssetBundle();
  if (!archive) {
    bool ok = false;
    co_await IsAssetBundleFileExistsASync(full, false,
                                          [&](bool bRetVal, std::shared_ptr<platform::Archive> a) {
                                            ok = bRetVal;
                                            archive = std::move(a);
                                          });
    if (!self) co_return;
    if (ok && archive) m_kWeakRefList[full] = std::make_shared<AssetbundleRef>(archive, false);
  }
  // Stays null when no archive was obtained, and the callback then gets a pointer to a null
  // request instead of a null pointer.
  std::shared_ptr<platform::AllAssetsRequest> request;
  if (archive) {
    request = archive->LoadAllAssetsAsync();
    // The local archive keeps its reference during this wait, and the callback receives a finished
    // request.
    co_await platform::WaitUntilDone(request);
    if (!self) co_return;
  }
  if (kCallback) kCallback(&request);
  co_await platform::NextFrame{};
}

}  // namespace app
