// The chosen language with its two localisation tables: the game texts "Localization/" + lang and
// the match texts "Localization/match_" + lang. The language is kept in the preference
// "DefaultLanguage"; "zh_cn" is the default and the fallback. LanguageManager is the manager
// component (this client never registers it); LanguageManagerEditor the same as a plain single
// instance that reads the packaged resources directly.
#pragma once

#include <memory>
#include <string>

#include "app/core/Manager.h"
#include "app/tables/LanguageTable.h"

namespace platform {
class Prefs;
}

namespace app {

class LanguageSettings {
 public:
  static constexpr const char* c_dir = "Localization/";
  static constexpr const char* c_gamePreFix = "";
  static constexpr const char* c_matchPreFix = "match_";
  static constexpr const char* c_defaultLanguageKey = "DefaultLanguage";
  static constexpr const char* m_defaultLanguage = "zh_cn";

  virtual ~LanguageSettings() = default;

  // Loads the language and keeps it in the preferences; when it cannot be loaded, loads "zh_cn"
  // (whatever that answers) and takes "zh_cn" without saving it.
  void SetLanguage(const std::string& lang);
  const std::string& GetCurrentLanguage() const { return m_curLanguage; }
  // The game / match text of the key; "" when the table is not loaded or lacks the key.
  std::string GetString(const std::string& strKey) const;
  std::string GetMatchString(const std::string& strKey) const;
  // Both tables of the language, or nothing changes and the answer is false.
  bool LoadLanguage(const std::string& lang);
  void LoadConfig();
  void SaveConfig();
  // The table of a resource name, or null when it is missing or empty.
  virtual std::shared_ptr<LanguageTable> ReadLanguageTable(const std::string& strName) = 0;

  const std::shared_ptr<LanguageTable>& GameTable() const { return m_gameTable; }
  const std::shared_ptr<LanguageTable>& MatchTable() const { return m_matchTable; }

 protected:
  // The preferences store, or null.
  virtual platform::Prefs* PrefsStore() = 0;

  std::string m_curLanguage;
  std::shared_ptr<LanguageTable> m_gameTable;
  std::shared_ptr<LanguageTable> m_matchTable;
};

class LanguageManager : public Manager, public LanguageSettings {
 public:
  // The resource loader's text; a missing text is an error line "Read Table Error ,No This
  // Table: " + name.
  std::shared_ptr<LanguageTable> ReadLanguageTable(const std::string& strName) override;

 protected:
  void OnCreate() override;
  platform::Prefs* PrefsStore() override;
};

class LanguageManagerEditor : public LanguageSettings {
 public:
  // Made on first use (LoadConfig, then SetLanguage).
  static LanguageManagerEditor& Instance();
  void Init();
  // The packaged text asset; nothing is reported when it is missing.
  std::shared_ptr<LanguageTable> ReadLanguageTable(const std::string& strName) override;

 protected:
  platform::Prefs* PrefsStore() override;
};

}  // namespace app
