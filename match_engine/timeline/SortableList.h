// One period of one timeline: its elements in the order they were appended, with a read cursor.
// The list is never sorted; the producer appends in non-decreasing time and playback releases the
// elements in append order, stopping at the first one that is not yet due.
#pragma once

#include <memory>
#include <vector>

namespace Tobra {

template <class T>
class SortableList {
 public:
  using Ptr = std::shared_ptr<T>;
  using const_iterator = typename std::vector<Ptr>::const_iterator;

  void Add(Ptr t) { list.push_back(std::move(t)); }
  // Room for `n` elements, so a list expected to grow that far is not regrown on the way.
  void Reserve(size_t n) { list.reserve(n); }
  // Gives back the room beyond the elements (a finished period keeps only what it holds).
  void ShrinkToFit() { list.shrink_to_fit(); }

  // Every element after the cursor up to, not including, the first whose time is later than
  // `time`, in list order; the cursor moves past each one. Empty when none is due.
  std::vector<Ptr> GetNextUntil(float time) {
    std::vector<Ptr> due;
    while (index + 1 < static_cast<int>(list.size()) && !(list[index + 1]->time > time)) {
      due.push_back(list[++index]);
    }
    return due;
  }

  // The same walk keeping only the last element it passes (nullptr when none is due).
  const Ptr* LastUntil(float time) {
    const Ptr* last = nullptr;
    while (index + 1 < static_cast<int>(list.size()) && !(list[index + 1]->time > time)) {
      last = &list[++index];
    }
    return last;
  }

  void Reset() { index = -1; }

  float EndTime() const { return endTime; }
  void SetEndTime(float t) { endTime = t; }
  int Index() const { return seqIndex; }
  void SetIndex(int i) { seqIndex = i; }
  // Position of the last element handed out, -1 before the first.
  int Cursor() const { return index; }

  // Enumeration reads every element and leaves the cursor alone.
  const_iterator begin() const { return list.begin(); }
  const_iterator end() const { return list.end(); }
  size_t Count() const { return list.size(); }
  const Ptr& operator[](size_t i) const { return list[i]; }

 private:
  float endTime = 0;
  int seqIndex = 0;
  std::vector<Ptr> list;
  int index = -1;
};

}  // namespace Tobra
