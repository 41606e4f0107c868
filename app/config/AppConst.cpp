#include "app/config/AppConst.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/log/LogManager.h"
#include "platform_api/scene/World.h"
#include "platform_api/web/WebRequest.h"

namespace app {

namespace {

const platform::Folders* CurrentFolders() {
  platform::World* world = platform::World::Current();
  return world ? &world->GetFolders() : nullptr;
}

void LogInfo(const std::string& strText) {
  if (LogManager* log = AppFacade::Instance().LogMgr()) log->Log(strText);
}

bool IsServerAddress(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

AppConst::Settings& AppConst::SettingsSlot() {
  static Settings settings;
  return settings;
}

void AppConst::SetSettings(Settings kSettings) { SettingsSlot() = std::move(kSettings); }

bool AppConst::LoadSettings(const std::string& strJsonPath, std::string* pError) {
  auto fail = [&](const std::string& why) {
    if (pError) *pError = why;
    return false;
  };
  std::ifstream in(strJsonPath, std::ios::binary);
  if (!in) return fail("cannot read the settings file " + strJsonPath);
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("the settings file is not a JSON object");
  Settings next = GetSettings();
  struct Field {
    const char* key;
    std::string* value;
    bool server;
  };
  const Field fields[] = {{"EncryptKey", &next.strEncryptKey, false},
                          {"DevServerUrl", &next.strDevServerUrl, true},
                          {"ReleaseServerUrl", &next.strReleaseServerUrl, true},
                          {"BetaServerUrl", &next.strBetaServerUrl, true},
                          {"SupportGroup", &next.strSupportGroup, false}};
  for (const Field& f : fields) {
    auto it = doc.find(f.key);
    if (it == doc.end()) continue;
    if (!it->is_string()) return fail(std::string(f.key) + " is not a text");
    std::string value = it->get<std::string>();
    if (value.empty()) return fail(std::string(f.key) + " is empty");
    if (f.server) {
      if (!IsServerAddress(value)) return fail(std::string(f.key) + " is not an http address");
      if (value.back() != '/') value += '/';
    }
    *f.value = value;
  }
  if (auto it = doc.find("PackageServerUrls"); it != doc.end()) {
    if (!it->is_array()) return fail("PackageServerUrls is not a list");
    next.kPackageServerUrls.clear();
    for (const nlohmann::json& v : *it) {
      if (!v.is_string() || !IsServerAddress(v.get<std::string>()))
        return fail("PackageServerUrls holds a value that is not an http address");
      next.kPackageServerUrls.push_back(v.get<std::string>());
    }
  }
  SetSettings(std::move(next));
  return true;
}

std::string AppConst::FrameworkRoot() {
  const platform::Folders* f = CurrentFolders();
  return f ? f->data.string() + "/Develop" : std::string("/Develop");
}

std::string AppConst::AssetBundleDir() {
  const platform::Folders* f = CurrentFolders();
  return f ? f->streaming.string() : std::string();
}

std::string AppConst::AssetBundlePatchDir() {
  const platform::Folders* f = CurrentFolders();
  return f ? f->persistent.string() : std::string();
}

std::string AppConst::ResDir() {
  const platform::Folders* f = CurrentFolders();
  return f ? f->data.string() + "/Resources/" : std::string("/Resources/");
}

std::string AppConst::ServerUrl(GameMode eMode) {
  const Settings& s = GetSettings();
  switch (eMode) {
    case GameMode::DEV:
    case GameMode::QA:
      return s.strDevServerUrl;
    case GameMode::REL:
      return s.strReleaseServerUrl;
    case GameMode::BETA:
      return s.strBetaServerUrl;
  }
  LogInfo("ServerUrl, GameMode error" + GameModeName(eMode));
  return "";
}

std::vector<std::string> AppConst::PackageServerUrls(GameMode eMode) {
  if (!GetSettings().kPackageServerUrls.empty()) return GetSettings().kPackageServerUrls;
  const std::string origin = platform::Web::OriginOf(ServerUrl(eMode));
  if (origin.empty()) return {};
  return {origin + "/"};
}

std::string AppConst::GAMEMDOE(GameMode eMode) {
  switch (eMode) {
    case GameMode::DEV:
    case GameMode::QA:
    case GameMode::REL:
    case GameMode::BETA:
      return GameModeName(eMode);
  }
  LogInfo("GAMEMDOE, GameMode error" + GameModeName(eMode));
  return "";
}

}  // namespace app
