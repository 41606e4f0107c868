// The asset archives of the client: finds an archive in the content-version folder under the
// persistent-data folder, else in the packaged streaming folder; loads it at once or over frames
// together with the archives the dependency manifest says it needs; keeps the loaded archives in
// a table of weak references with keep times; deciphers the script kinds in REL and BETA builds.
//
// Archive names are resource paths with the suffix ".ab", lower-cased ("Localization" ->
// "localization.ab"); the manifest archive is "AssetManifest" (mixed case, no suffix) holding the
// manifest asset "manifest". Names that would leave their folder (absolute, "..") are refused.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/assets/AssetbundleRef.h"
#include "app/core/Manager.h"
#include "platform_api/assets/Archive.h"
#include "platform_api/assets/ArchiveManifest.h"
#include "platform_api/routine/Routine.h"

namespace app {

class AssetBundleManager : public Manager {
 public:
  // pArchive: null when archives cannot be used; else the loaded archive, null when none was
  // obtained.
  using OnArchiveLoaded = std::function<void(const std::shared_ptr<platform::Archive>* pArchive)>;
  // pRequest: null when archives cannot be used; else the finished request for all assets of the
  // archive, null when no archive was obtained.
  using OnAllAssetsLoaded =
      std::function<void(const std::shared_ptr<platform::AllAssetsRequest>* pRequest)>;
  using OnAssetBundleFileCheckCallback =
      std::function<void(bool bRetVal, std::shared_ptr<platform::Archive> kAssetBundle)>;

  static constexpr const char* kManifestArchive = "AssetManifest";
  static constexpr const char* kManifestAsset = "manifest";

  // --- loads ---
  std::shared_ptr<platform::Archive> LoadSync(const std::string& strResName, bool bDepLoad = false);
  // Routines: start them on a component, or await them inside another routine.
  platform::Routine LoadAsync(std::string strResName, OnArchiveLoaded kCallback,
                              bool bDepLoad = false);
  platform::Routine LoadAllAsync(std::string strResName, OnAllAssetsLoaded kCallback);
  bool HasManifest();
  const std::shared_ptr<platform::ArchiveManifest>& Manifest() const { return m_Manifest; }

  // --- the archive table ---
  std::shared_ptr<AssetbundleRef> GetAssetbundleRef(const std::string& strName);

  // --- names and places ---
  // "v/" for the content-version folder "v", "" when none.
  std::string Version() const { return m_version.empty() ? std::string() : m_version + "/"; }
  const std::string& VersionName() const { return m_version; }
  // Only "" or digits and dots (at least one digit); anything else is refused with an error
  // log and leaves the version unchanged.
  bool SetVersion(const std::string& strVersion);
  std::string GetAssetbundleFullName(const std::string& strName);
  std::string GetAssetbundleFullNameDir(const std::string& strName);
  std::string GetAssetBundleName(const std::string& strFullPath, bool bPostFix = true) const;
  std::string GetAssetBundleRelativeName(const std::string& strName) const;
  // Resolution: the persistent candidate when the file exists, else the packaged one (never
  // probed). Results are kept for the run. False (and "" as path) for a refused name.
  bool IsFileExists(std::string strPath, std::string& strFinalPath, bool bTolower);
  bool IsFullPathFileExists(const std::string& strFullPath);

  // --- check-and-load, dependencies, deciphering ---
  bool IsAssetBundleFileExistsSync(const std::string& strFullPath, bool bDepLoad,
                                   std::shared_ptr<platform::Archive>& kAssetBundle);
  platform::Routine IsAssetBundleFileExistsASync(std::string strFullPath, bool bDepLoad,
                                                 OnAssetBundleFileCheckCallback kCallback);
  void LoadDependenciesSync(const std::string& strName);
  platform::Routine LoadDependenciesASync(std::string strName);
  // The deciphering rule: REL or BETA build and the archive's name (its path below the folder
  // it lies in, as the packer named it) is an enciphered one.
  bool NeedsDecryption(const std::string& strFullPath) const;
  // An archive name holding an enciphered kind (AppConst::EncryptList); the packer enciphers
  // exactly these.
  static bool IsEncipheredName(const std::string& strName);
  std::optional<std::vector<std::uint8_t>> Decryption(const std::string& strFullPath);

  // GameMain.UseAssetsBundle: always true in this client.
  bool UseAssetsBundle() const { return m_bUseAssetsBundle; }
  void SetUseAssetsBundle(bool b) { m_bUseAssetsBundle = b; }

  // The archive name of a resource path, and of its folder.
  static std::string ArchiveName(const std::string& strPath);
  static std::string FolderArchiveName(const std::string& strPath);

 private:
  // Which folder a full path lies in: the content-version folder or the persistent folder, the
  // streaming folder, or neither; the deepest holding folder wins. *pName: the path below it
  // (the file name for neither).
  enum class Place { Persistent, Streaming, Elsewhere };
  Place PlaceOf(const std::string& strFullPath, std::string* pName) const;

  std::shared_ptr<platform::Archive> LoadArchiveNow(const std::string& strFullPath);
  std::shared_ptr<platform::ArchiveLoadRequest> LoadArchiveOverFrames(
      const std::string& strFullPath);
  std::string StreamingDir() const;
  std::string PersistentDir() const;
  std::string DataDir() const;

  std::shared_ptr<platform::ArchiveManifest> m_Manifest;
  std::shared_ptr<platform::Archive> m_kManifestArchive;
  std::map<std::string, std::shared_ptr<AssetbundleRef>> m_kWeakRefList;
  std::map<std::string, std::string> m_filePathList;
  std::map<std::string, bool> m_filePathExistsList;
  std::string m_version;
  bool m_bUseAssetsBundle = true;
};

}  // namespace app
