#include "network/hotupdate/PatchVersion.h"

#include <charconv>
#include <vector>

namespace net {
namespace {

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = s.find('.', start);
    parts.push_back(s.substr(start, dot - start));
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

std::optional<std::int32_t> Decimal(std::string_view s) {
  std::int32_t v = 0;
  if (s.empty()) return std::nullopt;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

bool NonNegativeDecimal(const std::string& s) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

namespace {

template <class Json>
std::optional<std::int32_t> Int32Of(const Json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const auto u = value.template get<std::uint64_t>();
      if (u > 2147483647u) return std::nullopt;
      return static_cast<std::int32_t>(u);
    }
    const auto i = value.template get<std::int64_t>();
    if (i < -2147483648LL || i > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(i);
  }
  if (value.is_string()) return Decimal(value.template get_ref<const std::string&>());
  return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> JsonInt32(const nlohmann::json& value) { return Int32Of(value); }
std::optional<std::int32_t> JsonInt32(const nlohmann::ordered_json& value) {
  return Int32Of(value);
}

PatchVersion::PatchVersion() : m_largeVersion("0.0.0"), m_productVersion("0.0.0") {}

PatchVersion::PatchVersion(std::string largeVersion, std::int32_t smallVersion,
                           std::string productVersion)
    : m_largeVersion(std::move(largeVersion)),
      m_smallVersion(smallVersion),
      m_productVersion(std::move(productVersion)) {}

PatchVersion PatchVersion::FromManifest(const std::string& strText) {
  if (strText.empty()) return PatchVersion();
  const nlohmann::json j = nlohmann::json::parse(strText, nullptr, false);
  if (!j.is_object()) return PatchVersion();
  auto text = [&](const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  std::int32_t small = 0;
  if (auto it = j.find("smallVersion"); it != j.end()) small = JsonInt32(*it).value_or(0);
  return PatchVersion(text("largeVersion"), small, text("productVersion"));
}

std::int64_t PatchVersion::Transform(const std::string& largeVersion) {
  const std::vector<std::string> parts = Split(largeVersion);
  if (parts.size() < 2) return 0;
  return static_cast<std::int64_t>(Decimal(parts[0]).value_or(0)) * 1000000 +
         static_cast<std::int64_t>(Decimal(parts[1]).value_or(0)) * 1000;
}

int PatchVersion::Compare(const PatchVersion& other) const {
  const std::int64_t mine = Transform(m_largeVersion);
  const std::int64_t theirs = Transform(other.m_largeVersion);
  if (mine < theirs) return -1;
  if (mine > theirs) return 1;
  if (m_smallVersion < other.m_smallVersion) return -2;
  if (m_smallVersion > other.m_smallVersion) return 2;
  return 0;
}

std::string PatchVersion::ToString() const {
  const std::vector<std::string> parts = Split(m_largeVersion);
  if (parts.size() < 2) return m_largeVersion + "." + std::to_string(m_smallVersion);
  return std::to_string(Decimal(parts[0]).value_or(0)) + "." +
         std::to_string(Decimal(parts[1]).value_or(0)) + "." + std::to_string(m_smallVersion);
}

bool PatchVersion::IsWellFormed() const {
  const std::vector<std::string> parts = Split(m_largeVersion);
  return parts.size() >= 2 && NonNegativeDecimal(parts[0]) && NonNegativeDecimal(parts[1]) &&
         m_smallVersion >= 0;
}

nlohmann::ordered_json PatchVersion::ConverToJsonData() const {
  nlohmann::ordered_json j;
  j["largeVersion"] = m_largeVersion;
  j["smallVersion"] = m_smallVersion;
  j["productVersion"] = m_productVersion;
  return j;
}

std::string PatchVersion::SaveStream() const { return ConverToJsonData().dump(); }

}  // namespace net
