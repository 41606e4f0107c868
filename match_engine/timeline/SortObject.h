// A value history: time-stamped values in append order, answering which value was valid at a
// given timeline time.
#pragma once

#include <vector>

namespace Tobra {

template <class T>
struct u {
  float time;
  T obj;
};

template <class T>
class SortObject {
 public:
  void Add(float time, T obj) { entries.push_back(u<T>{time, std::move(obj)}); }
  void Clear() { entries.clear(); }

  // The value of the last entry before the first one stamped later than `time`; none when the
  // history is empty or starts later.
  const T* Get(float time) const {
    const T* valid = nullptr;
    for (const u<T>& e : entries) {
      if (e.time > time) break;
      valid = &e.obj;
    }
    return valid;
  }

  const std::vector<u<T>>& Entries() const { return entries; }

 private:
  std::vector<u<T>> entries;
};

}  // namespace Tobra
