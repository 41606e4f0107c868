// A map that iterates in insertion order; erasing and inserting a key again puts it last.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace matchview {

template <class V>
class OrderedMap {
 public:
  using Entry = std::pair<std::string, V>;

  V* Find(const std::string& key) {
    for (auto& e : m_kEntries) {
      if (e.first == key) return &e.second;
    }
    return nullptr;
  }
  // Replaces the value of a present key in place; appends a new one.
  void Set(const std::string& key, V value) {
    if (V* v = Find(key)) {
      *v = std::move(value);
      return;
    }
    m_kEntries.emplace_back(key, std::move(value));
  }
  bool Erase(const std::string& key) {
    auto it = std::find_if(m_kEntries.begin(), m_kEntries.end(),
                           [&](const Entry& e) { return e.first == key; });
    if (it == m_kEntries.end()) return false;
    m_kEntries.erase(it);
    return true;
  }
  void Clear() { m_kEntries.clear(); }
  bool Empty() const { return m_kEntries.empty(); }
  std::size_t Size() const { return m_kEntries.size(); }
  auto begin() { return m_kEntries.begin(); }
  auto end() { return m_kEntries.end(); }
  auto begin() const { return m_kEntries.begin(); }
  auto end() const { return m_kEntries.end(); }

 private:
  std::vector<Entry> m_kEntries;
};

}  // namespace matchview
