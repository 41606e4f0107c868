// The object arrays the over-frames loads hand their callbacks: null when archives cannot be
// used at all, otherwise (as a rule) one element holding the result or an empty value. Elements
// are std::any holding the documented type; ArgAt reads one back.
#pragma once

#include <any>
#include <vector>

namespace app {

using ObjectArray = std::vector<std::any>;

// Element i as T; a default T when the array is null, too short or holds another type.
template <class T>
T ArgAt(const ObjectArray* kArgs, std::size_t i = 0) {
  if (kArgs == nullptr || i >= kArgs->size()) return T{};
  if (const T* p = std::any_cast<T>(&(*kArgs)[i])) return *p;
  return T{};
}

}  // namespace app
