// The preferences store: typed values (int, float, text) under text keys, persisted as one JSON
// object in a file. Every change is written through at once (to a temporary file, then renamed),
// so nothing set is lost when the client stops. Reading a key of another type gives the default.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class Prefs {
 public:
  static constexpr const char* kFileName = "prefs.json";

  // Loads `file` if it exists. An unreadable or malformed file is logged and moved aside to
  // "<file>.corrupt" before the first write, and the store starts empty.
  explicit Prefs(std::filesystem::path file);

  bool HasKey(const std::string& strKey) const;
  int GetInt(const std::string& strKey, int iDefault = 0) const;
  float GetFloat(const std::string& strKey, float fDefault = 0.0f) const;
  std::string GetString(const std::string& strKey, const std::string& strDefault = {}) const;

  void SetInt(const std::string& strKey, int iValue);
  void SetFloat(const std::string& strKey, float fValue);
  void SetString(const std::string& strKey, const std::string& strValue);
  void DeleteKey(const std::string& strKey);
  void DeleteAll();

  const std::filesystem::path& File() const { return m_kFile; }
  // False when the last write failed (logged at error level); the values stay in memory.
  bool LastSaveOk() const { return m_bLastSaveOk; }

 private:
  void Save();

  std::filesystem::path m_kFile;
  nlohmann::json m_kValues = nlohmann::json::object();
  bool m_bSetAsideOnSave = false;
  bool m_bLastSaveOk = true;
};

}  // namespace platform
