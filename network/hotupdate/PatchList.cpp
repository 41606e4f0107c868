#include "network/hotupdate/PatchList.h"

#include <cctype>

#include "app/files/FileUtils.h"
#include "app/log/AppLog.h"

namespace net {
namespace {

bool IsMd5(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

float Megabytes(double bytes) {
  return static_cast<float>(bytes) * (1.0f / 1024.0f) * (1.0f / 1024.0f);
}

}  // namespace

std::optional<std::string> SafeEntryName(const std::string& name) {
  std::string n = name;
  for (char& c : n)
    if (c == '\\') c = '/';
  if (n.empty() || n.front() == '/' || n.find('\0') != std::string::npos) return std::nullopt;
  if (n.size() >= 2 && std::isalpha(static_cast<unsigned char>(n[0])) && n[1] == ':')
    return std::nullopt;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = n.find('/', start);
    const std::size_t len = slash == std::string::npos ? std::string::npos : slash - start;
    if (n.compare(start, len, "..") == 0) return std::nullopt;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return n;
}

// ---------------------------------------------------------------- PatchData

PatchData::PatchData(std::string name, const nlohmann::ordered_json& entry,
                     std::shared_ptr<PatchVersion> version)
    : m_Name(std::move(name)), m_Version(std::move(version)) {
  if (!entry.is_object()) return;
  auto md5 = entry.find("md5");
  auto size = entry.find("size");
  if (md5 == entry.end() || size == entry.end()) return;
  if (md5->is_string()) {
    m_MD5 = md5->get<std::string>();
  } else if (md5->is_number()) {
    m_MD5 = md5->dump();
  } else {
    return;
  }
  std::optional<std::int32_t> s = JsonInt32(*size);
  if (!s) return;
  m_Size = *s;
  m_Valid = true;
}

nlohmann::ordered_json PatchData::ConverToJsonData() const {
  nlohmann::ordered_json j;
  j["md5"] = m_MD5;
  j["size"] = m_Size;
  return j;
}

// ---------------------------------------------------------------- PatchList

const PatchData* PatchList::Find(const std::string& name) const {
  for (const PatchData& d : m_PatchDataList)
    if (d.m_Name == name) return &d;
  return nullptr;
}

float PatchList::Init(const std::string& strText) {
  m_PatchDataList.clear();
  m_strError.clear();
  m_Version = std::make_shared<PatchVersion>();
  if (strText.empty()) return 0.0f;
  // Ordered: the entries keep the file's order.
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(strText, nullptr, false);
  if (!j.is_object()) {
    m_strError = "the manifest is not a JSON object";
    return 0.0f;
  }
  auto text = [&](const char* key, const char* fallback) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::string(fallback);
    return it->is_string() ? it->get<std::string>() : it->dump();
  };
  std::int32_t small = 0;
  if (auto it = j.find("smallVersion"); it != j.end() && !it->is_null()) {
    std::optional<std::int32_t> v = JsonInt32(*it);
    if (!v) m_strError = "\"smallVersion\" is not an integer";
    small = v.value_or(0);
  }
  m_Version = std::make_shared<PatchVersion>(text("largeVersion", "0.0.0"), small,
                                             text("productVersion", "0.0.0"));
  auto assets = j.find("assets");
  if (assets == j.end() || !assets->is_object()) return 0.0f;
  double total = 0;
  for (auto it = assets->begin(); it != assets->end(); ++it) {
    if (it.key().empty() || it.value().is_null()) continue;
    std::optional<std::string> name = SafeEntryName(it.key());
    PatchData entry(name.value_or(it.key()), it.value(), m_Version);
    if (!name) {
      m_strError = "unsafe entry name \"" + it.key() + "\"";
      continue;
    }
    if (!entry.Valid() || entry.m_Size < 0) {
      m_strError = "entry \"" + *name + "\" lacks a readable md5 or size";
      continue;
    }
    if (!IsMd5(entry.m_MD5)) {
      m_strError = "entry \"" + *name + "\" has no 32-digit hex md5";
      continue;
    }
    // A repeated name: the last counts, in the place of the first.
    bool replaced = false;
    for (PatchData& d : m_PatchDataList) {
      if (d.m_Name == entry.m_Name) {
        total -= d.m_Size;
        d = entry;
        replaced = true;
      }
    }
    if (!replaced) m_PatchDataList.push_back(entry);
    total += entry.m_Size;
  }
  return Megabytes(total);
}

float PatchList::InitFromFile(const std::string& strPath) {
  m_strFileName = strPath;
  return Init(app::FileUtils::ReadStringByFile(strPath));
}

bool PatchList::Save(const std::string& strPath) const {
  if (!m_Version) {
    app::applog::Error("Json Data is null");
    return false;
  }
  nlohmann::ordered_json j = m_Version->ConverToJsonData();
  nlohmann::ordered_json assets = nlohmann::ordered_json::object();
  for (const PatchData& d : m_PatchDataList) assets[d.m_Name] = d.ConverToJsonData();
  j["assets"] = std::move(assets);
  return app::FileUtils::ReplaceFile(strPath.empty() ? m_strFileName : strPath, j.dump());
}

std::vector<std::string> PatchList::Compare(const PatchList& other, float& fTotalMB) const {
  std::vector<std::string> names;
  double total = 0;
  for (const PatchData& theirs : other.m_PatchDataList) {
    const PatchData* mine = Find(theirs.m_Name);
    if (mine == nullptr || mine->m_MD5 != theirs.m_MD5) {
      names.push_back(theirs.m_Name);
      total += theirs.m_Size;
    }
  }
  fTotalMB = Megabytes(total);
  return names;
}

bool PatchList::Update(const std::string& name, const PatchData& entry) {
  app::applog::Info("Patch List Update: " + m_strFileName);
  PatchData* slot = nullptr;
  for (PatchData& d : m_PatchDataList)
    if (d.m_Name == name) slot = &d;
  if (slot != nullptr) {
    *slot = entry;
  } else {
    m_PatchDataList.push_back(entry);
  }
  return Save(m_strFileName);
}

// ---------------------------------------------------------------- PatchServerData

std::int32_t PatchServerData::IntJson(const nlohmann::json& json, const char* key) {
  if (!json.is_object()) return 0;
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return 0;
  return JsonInt32(*it).value_or(0);
}

std::string PatchServerData::StringJson(const nlohmann::json& json, const char* key) {
  if (!json.is_object()) return {};
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return {};
  return it->is_string() ? it->get<std::string>() : it->dump();
}

bool PatchServerData::Init(const std::string& strText) {
  m_strError.clear();
  const nlohmann::json reply = nlohmann::json::parse(strText, nullptr, false);
  if (!reply.is_object()) {
    m_strError = "the reply is not a JSON object";
    return false;
  }
  code = IntJson(reply, "code");
  if (code != 200) return true;
  auto data = reply.find("data");
  if (data == reply.end() || !data->is_object()) {
    m_strError = "the reply has no \"data\" object";
    return false;
  }
  const nlohmann::json& d = *data;
  noticeDesc = StringJson(d, "noticeDesc");
  serverStatus = IntJson(d, "serverStatus");
  version = StringJson(d, "version");
  has = IntJson(d, "has");
  url = StringJson(d, "url");
  updateDesc = StringJson(d, "updateDesc");
  hasPkg = IntJson(d, "hasPkg");
  pkgUrl = StringJson(d, "pkgUrl");
  pkgVer = IntJson(d, "pkgVer");
  delta = StringJson(d, "delta");
  updateSize = StringJson(d, "updateSize");
  producVer = StringJson(d, "producVer");
  return true;
}

}  // namespace net
