/*
 * Loads the text through the facade's resource manager and builds the table from it. A null
 * manager is handled like a missing asset, while a text that builds no table gives null without an
 * error line.
 */
#include "app/tables/ReadLanguageTable.h"

#include "app/assets/ResourceManager.h"
#include "app/core/AppFacade.h"
#include "app/log/AppLog.h"
#include "platform_api/assets/TextAsset.h"

namespace app {

std::shared_ptr<LanguageTable> ReadLanguageTable(const std::string& strName) {
  ResourceManager* res = AppFacade::Instance().ResMgr();
  std::shared_ptr<platform::TextAsset> text = res ? res->LoadTextAsset(strName) : nullptr;
  if (!text) {
    applog::Error("Read Table Error ,No This Table: " + strName);
    return nullptr;
  }
  auto table = std::make_shared<LanguageTable>();
  if (!table->BuildTable(text->Text())) return nullptr;
  return table;
}

}  // namespace app
