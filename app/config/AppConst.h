// Compiled-in configuration of the client: frame rate, folders, archive settings, update-server
// address and build-mode name, channel ids and device flags. The archive key and the update
// servers are settings: their defaults are below, and LoadSettings reads replacements from a JSON
// file such as {"EncryptKey": "...", "ReleaseServerUrl": "http://host:8080/"}.
#pragma once

#include <string>
#include <vector>

#include "app/config/GameMode.h"
#include "app/core/AppFacade.h"

namespace app {

class AppConst {
 public:
  static constexpr int GameFrameRate = 30;
  static constexpr const char* AppName = "Develop";

  static constexpr int officialChannelID = 0;
  static constexpr int qihoo360ChannelID = 1;
  static constexpr int qqChannelID = 2;
  static constexpr int huaWeiChannelID = 3;
  static constexpr int ucChannelID = 4;
  static constexpr int xiaoMiChannelID = 5;
  static constexpr int oppoChannelID = 7;
  static constexpr int vivoChannelID = 8;
  static constexpr int mzChannelID = 9;
  static constexpr int iosChannelID = 101;
  static constexpr int betaChannelID = 999;
  static constexpr int hykbChannelID = 3000;

  // Writable by scripts.
  static inline std::vector<std::string> encryptList{"lua"};
  static inline bool IsIOSReview = false;
  static inline bool IsAndroidReview = false;
  static inline bool IsIphoneX = false;
  static inline bool IsLowMemoryDevice = false;
  static inline bool IsSDKInited = false;

  struct Settings {
    std::string strEncryptKey = "QV8";
    std::string strDevServerUrl = "http://update-dev.clubclient.example:80/";
    std::string strReleaseServerUrl = "http://update.clubclient.example:8080/";
    std::string strBetaServerUrl = "http://update-beta.clubclient.example:7070/";
    // The support chat group the update-error text names.
    std::string strSupportGroup;
    // Address prefixes a package server ("pkgUrl" of the update reply) must start with; empty:
    // the origin of the mode's update server.
    std::vector<std::string> kPackageServerUrls;
  };
  static const Settings& GetSettings() { return SettingsSlot(); }
  // Replaces the given settings. False (and nothing changed) when the file cannot be read, is not
  // a JSON object, holds a value that is not a text, an empty key, or a server address that is
  // not an "http://" or "https://" address. A server address gets its trailing "/" when missing.
  // "PackageServerUrls" is a list of such addresses.
  static bool LoadSettings(const std::string& strJsonPath, std::string* pError = nullptr);
  static void SetSettings(Settings kSettings);
  static void ResetSettings() { SettingsSlot() = Settings(); }

  // Folders of the current world.
  static std::string FrameworkRoot();        // data folder + "/Develop"
  static std::string AssetBundleDir();       // packaged streaming folder
  static std::string AssetBundlePatchDir();  // persistent-data folder
  static std::string ResDir();               // data folder + "/Resources/"

  static std::string ABPostfix() { return ".ab"; }
  static std::string EncryptKey() { return GetSettings().strEncryptKey; }
  static const std::vector<std::string>& EncryptList() { return encryptList; }
  // The registered resource manager's version text; "" before start-up registers it.
  template <class R = ResourceManager>
  static std::string VersionStr();

  // The update server's root address for the build mode (any other mode: an info log line
  // "ServerUrl, GameMode error<mode>" and "").
  static std::string ServerUrl() { return ServerUrl(BuildGameMode()); }
  static std::string ServerUrl(GameMode eMode);
  // The allowed package-server prefixes for the mode (see Settings).
  static std::vector<std::string> PackageServerUrls(GameMode eMode);
  static std::string SupportGroup() { return GetSettings().strSupportGroup; }
  static bool IsPublicTest() { return false; }
  static int ServerChannelID() { return officialChannelID; }
  // "DEV", "QA", "REL" or "BETA" (any other mode: "GAMEMDOE, GameMode error<mode>" and "").
  static std::string GAMEMDOE() { return GAMEMDOE(BuildGameMode()); }
  static std::string GAMEMDOE(GameMode eMode);

 private:
  static Settings& SettingsSlot();
};

template <class R>
std::string AppConst::VersionStr() {
  R* res = AppFacade::Instance().ResMgr<R>();
  return res ? res->GetVersionString() : std::string();
}

}  // namespace app
