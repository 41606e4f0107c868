// A keyed cache per value type, with the last use of every key in whole seconds of the local
// clock and a time-based eviction pass. Keys are visited in the order a hash dictionary with a
// free list gives: insertion order, except that a key added after removals takes the place of
// the most recently removed one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform_api/scene/World.h"
#include "platform_api/time/Clock.h"

namespace app {

// Insertion-ordered map whose freed places are reused last-freed first.
template <class V>
class SlotMap {
 public:
  bool Contains(const std::string& k) const { return m_kIndex.count(k) != 0; }
  V* Find(const std::string& k) {
    auto it = m_kIndex.find(k);
    return it == m_kIndex.end() ? nullptr : &m_kSlots[it->second].value;
  }
  void Set(const std::string& k, V v) {
    if (V* p = Find(k)) {
      *p = std::move(v);
      return;
    }
    std::size_t i;
    if (!m_kFree.empty()) {
      i = m_kFree.back();
      m_kFree.pop_back();
      m_kSlots[i] = Slot{k, std::move(v), true};
    } else {
      i = m_kSlots.size();
      m_kSlots.push_back(Slot{k, std::move(v), true});
    }
    m_kIndex[k] = i;
  }
  bool Erase(const std::string& k) {
    auto it = m_kIndex.find(k);
    if (it == m_kIndex.end()) return false;
    Slot& s = m_kSlots[it->second];
    s.used = false;
    s.value = V{};
    s.key.clear();
    m_kFree.push_back(it->second);
    m_kIndex.erase(it);
    return true;
  }
  std::size_t Size() const { return m_kIndex.size(); }
  std::vector<std::string> Keys() const {
    std::vector<std::string> out;
    for (const Slot& s : m_kSlots) {
      if (s.used) out.push_back(s.key);
    }
    return out;
  }

 private:
  struct Slot {
    std::string key;
    V value;
    bool used = false;
  };
  std::vector<Slot> m_kSlots;
  std::vector<std::size_t> m_kFree;
  std::unordered_map<std::string, std::size_t> m_kIndex;
};

template <class T>
class CacheMgr {
 public:
  using Value = std::shared_ptr<T>;
  // True keeps the value through an eviction pass.
  using DelKeep = std::function<bool(const Value&)>;

  static CacheMgr& Instance() {
    static CacheMgr _instance;
    return _instance;
  }

  // The local clock (of the current World, else the system's) in whole seconds.
  static std::int64_t NowSeconds() {
    platform::World* w = platform::World::Current();
    const platform::LocalTime t = w ? w->GetClock().LocalNow() : platform::SystemClock().LocalNow();
    return t.ToTicks() / platform::kTicksPerSecond;
  }

  void AddCache(const std::string& keyStr, Value cache) {
    _dicCache.Set(keyStr, std::move(cache));
    _dicLastUsedTick[keyStr] = NowSeconds();
  }

  bool TryGetCache(const std::string& keyStr, Value& val) {
    Value* p = _dicCache.Find(keyStr);
    if (p == nullptr) return false;
    val = *p;
    _dicLastUsedTick[keyStr] = NowSeconds();
    return true;
  }

  void RemoveCache(const std::string& keyStr) {
    _dicCache.Erase(keyStr);
    _dicLastUsedTick.erase(keyStr);
  }

  // Removes the values last used before now - time, visiting keys in map order and passing over
  // the ones keep protects (a null value is never offered to keep). The visit stops once fewer
  // than count values would remain (the key that crosses is still removed); count 0 never stops
  // it.
  void Clear(std::int64_t time, int count, const DelKeep& keep = nullptr) {
    const std::int64_t threshold = NowSeconds() - time;
    std::vector<std::string> removal;
    for (const std::string& key : _dicCache.Keys()) {
      const Value& v = *_dicCache.Find(key);
      if (keep && v && keep(v)) continue;
      auto tick = _dicLastUsedTick.find(key);
      if (tick == _dicLastUsedTick.end() || tick->second >= threshold) continue;
      removal.push_back(key);
      if (static_cast<std::int64_t>(_dicCache.Size()) - static_cast<std::int64_t>(removal.size()) <
          count)
        break;
    }
    for (const std::string& key : removal) RemoveCache(key);
  }

  std::size_t Count() const { return _dicCache.Size(); }
  std::vector<std::string> Keys() const { return _dicCache.Keys(); }
  // Empties the cache (tests; a new run).
  void Reset() {
    _dicCache = SlotMap<Value>();
    _dicLastUsedTick.clear();
  }

 private:
  CacheMgr() = default;

  std::unordered_map<std::string, std::int64_t> _dicLastUsedTick;
  SlotMap<Value> _dicCache;
};

}  // namespace app
