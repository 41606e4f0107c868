// The content version triple: large version (a.b or a.b.c), small version (the patch number within
// a large version) and product version (carried, never compared). Its text form a.b.small names
// the content-version folder and the package server's folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace net {

class PatchVersion {
 public:
  // "0.0.0", 0, "0.0.0".
  PatchVersion();
  PatchVersion(std::string largeVersion, std::int32_t smallVersion, std::string productVersion);
  // From a version.manifest text: empty gives "0.0.0", 0, "0.0.0"; otherwise the keys
  // "largeVersion", "smallVersion" and "productVersion" (a missing key gives "", 0, ""). A text
  // that is not a JSON object reads as empty.
  static PatchVersion FromManifest(const std::string& strText);

  const std::string& LargeVersion() const { return m_largeVersion; }
  std::int32_t SmallVersion() const { return m_smallVersion; }
  const std::string& ProductVersion() const { return m_productVersion; }

  // -1 / 1 when this large version weighs less / more, else -2 / 2 by the small version, else 0.
  int Compare(const PatchVersion& other) const;
  // a * 1000000 + b * 1000 of "a.b[.c]"; 0 with fewer than two parts.
  static std::int64_t Transform(const std::string& largeVersion);
  // "a.b.small" (a and b as integers); with fewer than two parts "large.small".
  std::string ToString() const;
  // The first two parts of the large version and the small version are non-negative decimals
  // (they name folders).
  bool IsWellFormed() const;

  nlohmann::ordered_json ConverToJsonData() const;
  // The version.manifest text.
  std::string SaveStream() const;

  std::string m_largeVersion;
  std::int32_t m_smallVersion = 0;
  std::string m_productVersion;
};

// A decimal 32-bit integer from a JSON number or a text of decimal digits (an optional leading
// "-"); none otherwise.
std::optional<std::int32_t> JsonInt32(const nlohmann::json& value);
std::optional<std::int32_t> JsonInt32(const nlohmann::ordered_json& value);

}  // namespace net
