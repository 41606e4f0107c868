// The dependency manifest of a set of archives: for every archive (by its archive name), all the
// archives it needs, indirect ones included, in the order they are to be loaded. Stored as JSON:
//   {"archives": {"ui/card.ab": {"dependencies": ["ui/atlas/common.ab"]}, ...}}
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform_api/assets/Asset.h"

namespace platform {

class ArchiveManifest final : public Asset {
 public:
  explicit ArchiveManifest(std::map<std::string, std::vector<std::string>> kDependencies)
      : m_kDependencies(std::move(kDependencies)) {}
  static std::shared_ptr<ArchiveManifest> Decode(const std::string& bytes, std::string* pError);
  std::string ToJson() const;

  // Empty for an archive the manifest does not know.
  std::vector<std::string> GetAllDependencies(const std::string& strArchive) const;
  std::vector<std::string> GetAllArchives() const;

 private:
  std::map<std::string, std::vector<std::string>> m_kDependencies;
};

}  // namespace platform
