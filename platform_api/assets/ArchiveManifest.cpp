/*
 * Converts the archive dependency table between JSON text and a sorted map, and answers lookups
 * from that map. Decode checks the text entry by entry and builds a manifest only when all of it
 * is well formed. ToJson writes the same shape back, so Decode can read its output.
 */
#include "platform_api/assets/ArchiveManifest.h"

#include <nlohmann/json.hpp>

namespace platform {

std::shared_ptr<ArchiveManifest> ArchiveManifest::Decode(const std::string& bytes,
                                                         std::string* pError) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<ArchiveManifest> {
    if (pError) *pError = why;
    return nullptr;
  };
  // With exceptions switched off, malformed text yields a discarded value, which is not an object,
  // so the check below rejects it as well.
  const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
  if (!doc.is_object() || !doc.contains("archives") || !doc["archives"].is_object()) {
    return fail("a manifest needs \"archives\": {...}");
  }
  std::map<std::string, std::vector<std::string>> deps;
  for (const auto& [name, entry] : doc["archives"].items()) {
    // Creates the key before looking for dependencies, so an archive without that field is still
    // known, with an empty list.
    std::vector<std::string>& list = deps[name];
    if (!entry.is_object()) return fail("manifest entry " + name + " is not an object");
    auto it = entry.find("dependencies");
    if (it == entry.end()) continue;
    if (!it->is_array()) return fail("dependencies of " + name + " are not a list");
    for (const auto& d : *it) {
      if (!d.is_string()) return fail("a dependency of " + name + " is not a text");
      list.push_back(d.get<std::string>());
    }
  }
  return std::make_shared<ArchiveManifest>(std::move(deps));
}

std::string ArchiveManifest::ToJson() const {
  // Starting from an object instead of null keeps "archives" an object for an empty manifest,
  // which Decode insists on.
  nlohmann::ordered_json archives = nlohmann::ordered_json::object();
  for (const auto& [name, list] : m_kDependencies) archives[name]["dependencies"] = list;
  nlohmann::ordered_json doc;
  doc["archives"] = std::move(archives);
  return doc.dump(1);
}

std::vector<std::string> ArchiveManifest::GetAllDependencies(const std::string& strArchive) const {
  auto it = m_kDependencies.find(strArchive);
  return it == m_kDependencies.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> ArchiveManifest::GetAllArchives() const {
  std::vector<std::string> out;
  for (const auto& [name, list] : m_kDependencies) out.push_back(name);
  return out;
}

}  // namespace platform
