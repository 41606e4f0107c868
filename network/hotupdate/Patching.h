// The hot update driver: on the root object before any script runs, it seeds the persistent
// folder from the packaged files when the package is newer than what was stored, asks the update
// service what to do, and then finishes, shows the server-down panel, hands a whole-package update
// to the Android layer, or downloads the patch files that changed, reporting to the update
// screen. Every step is a routine stepped once per frame.
//
// What is downloaded is checked before it is used: each patch file streams into
// [persistent]/.patch-download/, its size and MD5 must match its manifest entry, and only then is
// it renamed into place and recorded in the local manifest (saved after every file, so an
// interrupted update resumes). version.manifest is written last, once every file is in. Entry
// names never leave the content-version folder, and the package server must be an allowed one.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "app/script/UpdateScreen.h"
#include "app/startup/PlatformServices.h"
#include "network/hotupdate/PatchList.h"
#include "network/hotupdate/PatchVersion.h"
#include "platform_api/routine/Routine.h"
#include "platform_api/scene/Component.h"

namespace net {

class Patching : public platform::Component, public app::IHotUpdate {
 public:
  using OnPatchFinished = std::function<void()>;

  static constexpr const char* Platform = "Android";
  static constexpr const char* TableFile = "common.table";
  static constexpr const char* VersionFile = "version.manifest";
  static constexpr const char* ProjectFile = "project.manifest";
  static constexpr const char* kDownloadFolder = ".patch-download";

  // The update service's root address for the running mode.
  static std::string CheckUpdateUrl();
  // The package server's base address + "Android/".
  std::string DownloadUrl() const { return m_downloadUrl + Platform + "/"; }
  void SetDownloadUrl(std::string strUrl) { m_downloadUrl = std::move(strUrl); }
  // The persistent-data folder + "/".
  std::string DownloadPath() const;
  app::UpdateScreen* UIScript() const { return m_UIScript.Get(); }
  void SetUIScript(app::UpdateScreen* pScreen) override { m_UIScript = pScreen; }

  // Stores the callback and starts the update (DEV: calls back at once, nothing else).
  void StartPatching(OnPatchFinished kPatchCb) override;
  // Every report to the screen; nothing without a screen.
  void updateStatus(app::HotupdateState kState, std::function<void()> kCallbck = nullptr,
                    std::vector<std::any> kArgs = {});
  // The local version check: found when the packaged (or, failing that, the packaged resource)
  // or the persistent version.manifest has a text; bCopyCommontable when the stored version is
  // older than the packaged one (the persistent folder is then seeded). The second argument is
  // not read.
  bool CheckLocalVersion(const std::string& versionStreamingContent,
                         const std::string& projectStreamingContent, bool& bCopyCommontable);
  // Writes the server version to version.manifest and hands it to the asset and resource
  // managers; false (nothing handed over) when the file cannot be written.
  bool UpdateVersionFile();
  // The update query's body.
  static std::string CombineData(int channelId, const std::string& version, int pkgVer,
                                 const std::string& producVer, const std::string& md5);
  void cdnUpdate(const std::string& delta, const std::string& cdnUrl,
                 const std::string& cdnUpdateDesc, const std::string& updateSize,
                 const std::string& threadNum);
  void serverDown(const std::string& noticeDesc);

  // The version text CheckLocalVersion used for the packaged version (the resource fallback
  // included); seeding stores it.
  const std::string& PackagedVersionText() const { return m_strPackagedVersionText; }

  PatchVersion m_LocalVersion;
  PatchVersion m_ServerVersion;
  PatchList m_LocalList;
  PatchList m_ServerList;
  PatchServerData m_serverData;
  float m_fCurUpdateSize = 0.0f;
  float m_fTotalSize = 0.0f;
  std::string m_downloadUrl;

  // Routines.
  platform::Routine PatchingEx();
  platform::Routine Process();
  platform::Routine ServerDown();
  platform::Routine FullUpdateFromChannel();
  platform::Routine NetworkErrorCloseApp();
  platform::Routine DownloadPatchFiles();
  // bComplete (when given) tells whether every name was downloaded and verified.
  platform::Routine DownloadAssets(std::vector<std::string> kFileList, bool onOnce,
                                   bool* bComplete = nullptr);

 private:
  std::function<void()> QuitAction();
  std::function<void()> CheckAgainAction();
  std::string PersistentFile(const std::string& strName) const;
  void SetLocalVersions();
  void Finish();
  // Empties the persistent folder but for the preferences and the log files.
  void WipePersistent();
  // The package server address is an allowed http(s) one.
  bool PackageServerAllowed(const std::string& strUrl) const;

  platform::Ref<app::UpdateScreen> m_UIScript;
  OnPatchFinished m_kPatchCb;
  std::string m_strPackagedVersionText;
};

// Moves the folder strSrc to strDst: nothing when they are the same or strSrc is missing; into an
// existing strDst the files are merged, those of strSrc replacing those of the same name, and
// strSrc is removed. False (with an error line) when a file cannot be moved.
bool MoveFolderMerging(const std::string& strSrc, const std::string& strDst);

}  // namespace net
