/*
 * Keeps the chosen language with its two text tables, and also holds the reader of CSV tables and
 * the lookups of single JSON members. At start the saved language name is read, then SetLanguage
 * loads both tables through the virtual ReadLanguageTable, so the shared logic does not know where
 * a text comes from. The preferences are reached in the same way through PrefsStore, which may
 * answer null. LoadConfig has to run before SetLanguage, because it fills in the name that is
 * passed on.
 */
#include "app/log/AppLog.h"
#include "app/script/ScriptSource.h"
#include "app/tables/DataManager.h"
#include "app/tables/JsonUtils.h"
#include "app/tables/LanguageManager.h"
#include "platform_api/files/Prefs.h"
#include "platform_api/scene/World.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace app {

namespace {

void TableError(const std::string& strName) {
  const std::string text = "Read Table Error ,No This Table: " + strName;
  applog::Error(text);
}

}  // namespace

// ---- LanguageSettings ----

void LanguageSettings::SetLanguage(const std::string& lang) {
  // OnCreate and Init pass m_curLanguage itself as `lang`, so `lang` must not be read after the
  // fallback branch has overwritten that member.
  if (LoadLanguage(lang)) {
    m_curLanguage = lang;
    SaveConfig();
  } else {
    // The saved preference is left alone here, so a language that fails now is tried again at the
    // next start.
    LoadLanguage(m_defaultLanguage);
    m_curLanguage = m_defaultLanguage;
  }
}

std::string LanguageSettings::GetString(const std::string& strKey) const {
  return m_gameTable ? m_gameTable->GetValue(strKey) : std::string();
}

std::string LanguageSettings::GetMatchString(const std::string& strKey) const {
  return m_matchTable ? m_matchTable->GetValue(strKey) : std::string();
}

bool LanguageSettings::LoadLanguage(const std::string& lang) {
  std::shared_ptr<LanguageTable> game = ReadLanguageTable(std::string(c_dir) + c_gamePreFix + lang);
  std::shared_ptr<LanguageTable> match =
      ReadLanguageTable(std::string(c_dir) + c_matchPreFix + lang);
  // Both tables are read into locals first, so a failure of either one leaves the members as a
  // pair of the same language.
  if (!game || !match) return false;
  m_gameTable = std::move(game);
  m_matchTable = std::move(match);
  return true;
}

void LanguageSettings::LoadConfig() {
  platform::Prefs* prefs = PrefsStore();
  m_curLanguage = prefs != nullptr && prefs->HasKey(c_defaultLanguageKey)
                      ? prefs->GetString(c_defaultLanguageKey)
                      : std::string(m_defaultLanguage);
}

void LanguageSettings::SaveConfig() {
  if (platform::Prefs* prefs = PrefsStore()) prefs->SetString(c_defaultLanguageKey, m_curLanguage);
}

namespace {

std::shared_ptr<LanguageTable> BuildLanguage(const std::string& strText) {
  auto table = std::make_shared<LanguageTable>();
  if (!table->BuildTable(strText)) return nullptr;
  return table;
}

}  // namespace

// ---- LanguageManager ----

void LanguageManager::OnCreate() {
  LoadConfig();
  SetLanguage(m_curLanguage);
}

platform::Prefs* LanguageManager::PrefsStore() { return &GetWorld().GetPrefs(); }

std::shared_ptr<LanguageTable> LanguageManager::ReadLanguageTable(const std::string& strName) {
  std::optional<std::string> text = LoadResourceText(strName);
  if (!text) {
    TableError(strName);
    return nullptr;
  }
  return BuildLanguage(*text);
}

// ---- LanguageManagerEditor ----

LanguageManagerEditor& LanguageManagerEditor::Instance() {
  // The initialiser runs once, on the first call, and includes Init, so callers receive an
  // instance whose language has already been chosen.
  static LanguageManagerEditor* instance = [] {
    auto* e = new LanguageManagerEditor();  // lives for the run
    e->Init();
    return e;
  }();
  return *instance;
}

void LanguageManagerEditor::Init() {
  LoadConfig();
  SetLanguage(m_curLanguage);
}

platform::Prefs* LanguageManagerEditor::PrefsStore() {
  // Without a current world there are no preferences: LoadConfig then takes the default language
  // and SaveConfig does nothing.
  platform::World* w = platform::World::Current();
  return w != nullptr ? &w->GetPrefs() : nullptr;
}

std::shared_ptr<LanguageTable> LanguageManagerEditor::ReadLanguageTable(
    const std::string& strName) {
  std::optional<std::string> text = ReadPackagedText(strName);
  return text ? BuildLanguage(*text) : nullptr;
}

// ---- DataManager ----

std::shared_ptr<Table> DataManager::ReadCSVTable(const std::string& strName) {
  std::optional<std::string> text = LoadResourceText(strName);
  if (!text) {
    TableError(strName);
    return nullptr;
  }
  auto table = std::make_shared<CSVTable>();
  if (!table->BuildTable(*text)) return nullptr;
  return table;
}

// ---- JsonUtils ----

namespace {

// Answers nullptr alike for a non-object, an absent member and a null. The pointer refers into
// `data` and must not outlive it.
const nlohmann::json* Member(const nlohmann::json& data, const std::string& key) {
  if (!data.is_object()) return nullptr;
  auto it = data.find(key);
  if (it == data.end() || it->is_null()) return nullptr;
  return &*it;
}

std::string MemberText(const nlohmann::json& v) {
  // dump() would put quotes around a text, hence the separate case.
  return v.is_string() ? v.get<std::string>() : v.dump();
}

}  // namespace

int JsonUtils::IntJson(const nlohmann::json& data, const std::string& key, int defaultVal) {
  const nlohmann::json* v = Member(data, key);
  if (v == nullptr) return defaultVal;
  const std::string text = MemberText(*v);
  const char* p = text.c_str();
  char* end = nullptr;
  // strtol sets errno on overflow but does not reset it, so a leftover ERANGE would reject a good
  // number.
  errno = 0;
  const long n = std::strtol(p, &end, 10);
  // The whole text must be used up: "12" gives 12, while "", "12.5" and "true" give the default.
  // The INT limits matter where long is wider than int.
  if (end == p || *end != '\0' || errno == ERANGE || n < INT_MIN || n > INT_MAX) return defaultVal;
  return static_cast<int>(n);
}

std::string JsonUtils::StringJson(const nlohmann::json& data, const std::string& key,
                                  const std::string& defaultVal) {
  const nlohmann::json* v = Member(data, key);
  return v != nullptr ? MemberText(*v) : defaultVal;
}

}  // namespace app
