/*
 * Fills row tables from comma-separated or JSON text and answers the lookups both kinds share.
 * Each BuildTable clears the old rows, then adds one map of column to text per row, so the source
 * format no longer matters to a reader. Numbers and vectors are stored as text and parsed when
 * asked for.
 */
#include <nlohmann/json.hpp>

#include "app/log/AppLog.h"
#include "app/tables/CSVTable.h"
#include "app/tables/DataUtil.h"
#include "app/tables/JsonTable.h"
#include "app/text/ObjectText.h"

namespace app {

namespace {

// Empty parts are kept and the result has at least one part: "a,,b" gives three.
// CSVTable::BuildTable relies on this when it reads lines[0].
std::vector<std::string> SplitAt(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = s.find(sep, start);
    if (at == std::string::npos) {
      parts.push_back(s.substr(start));
      return parts;
    }
    parts.push_back(s.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

std::optional<std::string> RowTable::GetValue(const std::string& strKey,
                                              const std::string& strColumn) const {
  const TableRow* row = m_kDataList.Find(strKey);
  if (row == nullptr) return std::nullopt;
  const std::string* v = row->Find(strColumn);
  if (v == nullptr) return std::nullopt;
  return *v;
}

platform::Vector3 RowTable::GetVector3(const std::string& strKey,
                                       const std::string& strColumn) const {
  std::optional<std::string> v = GetValue(strKey, strColumn);
  return v ? DataUtil::GetVector3(*v, ' ') : platform::Vector3();
}

bool CSVTable::BuildTable(const std::string& strContent) {
  m_kDataList.Clear();
  std::string text;
  text.reserve(strContent.size());
  for (char c : strContent) {
    if (c != '\r') text.push_back(c);
  }
  const std::vector<std::string> lines = SplitAt(text, '\n');
  const std::vector<std::string> columns = SplitAt(lines[0], ',');
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::vector<std::string> fields = SplitAt(lines[i], ',');
    // Short lines, such as the empty one after a final line break in a table of several columns,
    // are dropped; surplus fields are ignored.
    if (fields.size() < columns.size()) continue;
    TableRow row;
    for (std::size_t c = 0; c < columns.size(); ++c) row.Add(columns[c], fields[c]);
    // The first field is the row's key and is also stored under the first column's name.
    if (!m_kDataList.Add(fields[0], std::move(row))) {
      applog::Warning("Repeated table key, the first row is kept: " + fields[0]);
    }
  }
  return true;
}

namespace {

using Json = nlohmann::ordered_json;

std::string JsonText(const Json& v) {
  switch (v.type()) {
    case Json::value_t::string:
      return v.get<std::string>();
    // The parser stores negative integers as signed and the others as unsigned, so both cases are
    // needed to keep the full 64-bit range.
    case Json::value_t::number_integer:
      return std::to_string(v.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return std::to_string(v.get<std::uint64_t>());
    case Json::value_t::number_float:
      return NumberText(v.get<double>());
    case Json::value_t::boolean:
      return v.get<bool>() ? "true" : "false";
    case Json::value_t::null:
      return "null";
    default:
      return v.dump();
  }
}

}  // namespace

bool JsonTable::BuildTable(const std::string& strContent) {
  m_kDataList.Clear();
  // With exceptions switched off, a syntax error comes back as a discarded value, tested below.
  Json doc = Json::parse(strContent, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    applog::Error("Json table is not a JSON object");
    return false;
  }
  // Rows are checked in a pass of their own, so none is added until all are known to be objects.
  for (const auto& [name, inner] : doc.items()) {
    if (!inner.is_object()) {
      applog::Error("Json table row " + name + " is not an object");
      m_kDataList.Clear();
      return false;
    }
  }
  for (const auto& [name, inner] : doc.items()) {
    TableRow row;
    for (const auto& [column, value] : inner.items()) {
      if (value.is_null()) continue;
      // [1, null, "", true] becomes "1 null null true". The blank is also the separator GetVector3
      // splits at, so [1, 2, 3] can be read back as a vector.
      if (value.is_array()) {
        std::string joined;
        bool first = true;
        for (const Json& e : value) {
          std::string t = e.is_null() ? std::string() : JsonText(e);
          if (t.empty()) t = "null";
          if (!first) joined += ' ';
          joined += t;
          first = false;
        }
        row.Add(column, joined);
      } else {
        row.Add(column, JsonText(value));
      }
    }
    m_kDataList.Add(name, std::move(row));
  }
  return true;
}

}  // namespace app
