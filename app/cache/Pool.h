// A pool of plain recyclable objects, prefilled with a given count.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace app {

class IRecycleableObj {
 public:
  virtual ~IRecycleableObj() = default;
  // Handed out again from the pool.
  virtual void OnReuse() = 0;
  // Given back to the pool.
  virtual void OnRecyle() = 0;
};

template <class T>
class Pool {
  static_assert(std::is_base_of_v<IRecycleableObj, T>, "pooled objects implement IRecycleableObj");

 public:
  // iAllocCnt new objects, without OnRecyle.
  explicit Pool(int iAllocCnt) {
    for (int i = 0; i < iAllocCnt; ++i) mCaching.push_back(std::make_shared<T>());
  }

  // The first pooled object after OnReuse, or a new one (no callback) when the pool is empty.
  std::shared_ptr<T> Get() {
    if (mCaching.empty()) return std::make_shared<T>();
    std::shared_ptr<T> t = std::move(mCaching.front());
    mCaching.erase(mCaching.begin());
    t->OnReuse();
    return t;
  }

  // Appends the object and calls OnRecyle; an object already pooled (or null) is ignored.
  void Recyle(const std::shared_ptr<T>& t) {
    if (!t || std::find(mCaching.begin(), mCaching.end(), t) != mCaching.end()) return;
    mCaching.push_back(t);
    t->OnRecyle();
  }

  // Empties the pool without callbacks.
  void Release() { mCaching.clear(); }

  std::size_t Count() const { return mCaching.size(); }

 private:
  std::vector<std::shared_ptr<T>> mCaching;
};

}  // namespace app
