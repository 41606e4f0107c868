/*
 * Reads scripts and texts through the resource manager when there is one, and otherwise from the
 * packaged text assets of the current world.
 */
#include "app/script/ScriptSource.h"

#include "app/assets/ResourceManager.h"
#include "app/core/AppFacade.h"
#include "platform_api/assets/Resources.h"
#include "platform_api/assets/TextAsset.h"
#include "platform_api/scene/World.h"

namespace app {

namespace {

std::shared_ptr<platform::TextAsset> PackagedAsset(const std::string& strPath) {
  platform::World* world = platform::World::Current();
  if (world == nullptr) return nullptr;
  return platform::Resources::Of(*world).Load<platform::TextAsset>(strPath);
}

}  // namespace

std::optional<std::string> ReadPackagedText(const std::string& strPath) {
  std::shared_ptr<platform::TextAsset> text = PackagedAsset(strPath);
  if (!text) return std::nullopt;
  return text->Text();
}

std::optional<std::string> ReadScriptFile(const std::string& strName) {
  // When a resource manager exists its answer is final: a nullopt from it does not lead on to the
  // packaged lookup below, which would turn "Main" into "Lua/Main".
  if (ResourceManager* res = AppFacade::Instance().ResMgr()) return res->LoadLua(strName);
  std::shared_ptr<platform::TextAsset> text = PackagedAsset("Lua/" + strName);
  if (!text) return std::nullopt;
  // Scripts are handed over as raw bytes, whereas ReadPackagedText returns the asset's text.
  return text->Bytes();
}

std::optional<std::string> LoadResourceText(const std::string& strPath) {
  if (ResourceManager* res = AppFacade::Instance().ResMgr()) return res->LoadText(strPath);
  return ReadPackagedText(strPath);
}

}  // namespace app
