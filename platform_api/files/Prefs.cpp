#include "platform_api/files/Prefs.h"

#include "platform_api/log/Console.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace platform {
namespace {

// JSON holds UTF-8 only: a key or text that is not valid UTF-8 is refused instead of breaking
// every later write.
bool Storable(const std::string& strKey, const std::string* pText) {
  try {
    (void)nlohmann::json(strKey).dump();
    if (pText != nullptr) (void)nlohmann::json(*pText).dump();
    return true;
  } catch (const nlohmann::json::exception&) {
    Console::LogError(
        "Preferences: key or text is not valid UTF-8, not stored: key " +
        nlohmann::json(strKey).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return false;
  }
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : m_kFile(std::move(file)) {
  std::error_code ec;
  if (!std::filesystem::exists(m_kFile, ec)) return;
  std::ifstream in(m_kFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (!in || parsed.is_discarded() || !parsed.is_object()) {
    Console::LogError("Preferences file is unreadable or malformed, starting empty: " +
                      m_kFile.string());
    m_bSetAsideOnSave = true;
    return;
  }
  m_kValues = std::move(parsed);
}

bool Prefs::HasKey(const std::string& strKey) const { return m_kValues.contains(strKey); }

int Prefs::GetInt(const std::string& strKey, int iDefault) const {
  const auto it = m_kValues.find(strKey);
  if (it == m_kValues.end() || !it->is_number_integer()) return iDefault;
  const auto v = it->get<long long>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return iDefault;
  return static_cast<int>(v);
}

float Prefs::GetFloat(const std::string& strKey, float fDefault) const {
  const auto it = m_kValues.find(strKey);
  if (it == m_kValues.end() || !it->is_number_float()) return fDefault;
  return static_cast<float>(it->get<double>());
}

std::string Prefs::GetString(const std::string& strKey, const std::string& strDefault) const {
  const auto it = m_kValues.find(strKey);
  if (it == m_kValues.end() || !it->is_string()) return strDefault;
  return it->get<std::string>();
}

void Prefs::SetInt(const std::string& strKey, int iValue) {
  if (!Storable(strKey, nullptr)) return;
  m_kValues[strKey] = iValue;
  Save();
}

void Prefs::SetFloat(const std::string& strKey, float fValue) {
  if (!Storable(strKey, nullptr)) return;
  if (!std::isfinite(fValue)) {
    Console::LogError("Preferences: value for " + strKey + " is not a finite number, not stored");
    return;
  }
  m_kValues[strKey] = static_cast<double>(fValue);
  Save();
}

void Prefs::SetString(const std::string& strKey, const std::string& strValue) {
  if (!Storable(strKey, &strValue)) return;
  m_kValues[strKey] = strValue;
  Save();
}

void Prefs::DeleteKey(const std::string& strKey) {
  if (m_kValues.erase(strKey) != 0) Save();
}

void Prefs::DeleteAll() {
  m_kValues = nlohmann::json::object();
  Save();
}

void Prefs::Save() {
  std::error_code ec;
  if (m_kFile.has_parent_path()) std::filesystem::create_directories(m_kFile.parent_path(), ec);
  if (m_bSetAsideOnSave) {
    std::filesystem::path aside = m_kFile;
    aside += ".corrupt";
    std::filesystem::rename(m_kFile, aside, ec);
    m_bSetAsideOnSave = false;
  }
  std::filesystem::path temp = m_kFile;
  temp += ".tmp";
  std::string text;
  try {
    text = m_kValues.dump(2);
  } catch (const nlohmann::json::exception& e) {
    Console::LogError(std::string("Preferences not saved: ") + e.what());
    m_bLastSaveOk = false;
    return;
  }
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text << '\n';
    out.close();
    if (!out) {
      Console::LogError("Preferences not saved, cannot write " + temp.string());
      m_bLastSaveOk = false;
      return;
    }
  }
  std::filesystem::rename(temp, m_kFile, ec);
  if (ec) {
    Console::LogError("Preferences not saved, cannot replace " + m_kFile.string() + ": " +
                      ec.message());
    m_bLastSaveOk = false;
    return;
  }
  m_bLastSaveOk = true;
}

}  // namespace platform
