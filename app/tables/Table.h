// A text table of rows by key, each row a map from column name to value text; rows and columns
// keep the order in which they were read.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform_api/math/Vector.h"

namespace app {

// A map from text to V that iterates in insertion order.
template <class V>
class OrderedTextMap {
 public:
  using Entry = std::pair<std::string, V>;

  // Adds the entry unless the key is present; answers whether it was added.
  bool Add(const std::string& strKey, V value) {
    if (m_kIndex.count(strKey) != 0) return false;
    m_kIndex.emplace(strKey, m_kEntries.size());
    m_kEntries.emplace_back(strKey, std::move(value));
    return true;
  }
  const V* Find(const std::string& strKey) const {
    auto it = m_kIndex.find(strKey);
    return it == m_kIndex.end() ? nullptr : &m_kEntries[it->second].second;
  }
  bool Contains(const std::string& strKey) const { return m_kIndex.count(strKey) != 0; }
  std::size_t Size() const { return m_kEntries.size(); }
  bool Empty() const { return m_kEntries.empty(); }
  void Clear() {
    m_kEntries.clear();
    m_kIndex.clear();
  }
  typename std::vector<Entry>::const_iterator begin() const { return m_kEntries.begin(); }
  typename std::vector<Entry>::const_iterator end() const { return m_kEntries.end(); }

 private:
  std::vector<Entry> m_kEntries;
  std::unordered_map<std::string, std::size_t> m_kIndex;
};

using TableRow = OrderedTextMap<std::string>;
using TableRows = OrderedTextMap<TableRow>;

class Table {
 public:
  virtual ~Table() = default;
  // Fills the table from its content text; true on success.
  virtual bool BuildTable(const std::string& strContent) = 0;
  // The row, or null.
  virtual const TableRow* GetItem(const std::string& strKey) const = 0;
  // The value text, or nullopt when the row or the column is missing.
  virtual std::optional<std::string> GetValue(const std::string& strKey,
                                              const std::string& strColumn) const = 0;
  // The value as three blank-separated numbers; (0, 0, 0) when the row or column is missing.
  virtual platform::Vector3 GetVector3(const std::string& strKey,
                                       const std::string& strColumn) const = 0;
  virtual const TableRows& ItemList() const = 0;
};

// The lookups shared by the comma-separated and the JSON table.
class RowTable : public Table {
 public:
  const TableRow* GetItem(const std::string& strKey) const override {
    return m_kDataList.Find(strKey);
  }
  std::optional<std::string> GetValue(const std::string& strKey,
                                      const std::string& strColumn) const override;
  platform::Vector3 GetVector3(const std::string& strKey,
                               const std::string& strColumn) const override;
  const TableRows& ItemList() const override { return m_kDataList; }

 protected:
  TableRows m_kDataList;
};

}  // namespace app
