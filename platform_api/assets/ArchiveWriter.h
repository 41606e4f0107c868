// Writes archive bytes in the form Archive reads: a zip of deflated entries in the given order,
// with the archive header in the zip comment. The output depends on the input only (every entry
// carries the same fixed time), so packing the same files twice gives the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct ArchiveEntry {
  std::string strName;  // full asset path, e.g. "localization/stancedata.json"
  std::string bytes;
};

// Null (and *pError) when libzip refuses an entry or the archive cannot be written.
std::optional<std::vector<std::uint8_t>> WriteArchive(const std::string& strArchiveName,
                                                      const std::vector<ArchiveEntry>& kEntries,
                                                      std::string* pError = nullptr);

}  // namespace platform
