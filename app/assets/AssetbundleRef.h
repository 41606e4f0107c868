// A weak reference to a loaded archive with its keep time: 3 seconds when made, back to 3 every
// time GetAssetBundle finds the archive still loaded; the resource loader counts it down and
// unloads the archive once it has run out.
#pragma once

#include <memory>

#include "platform_api/assets/Archive.h"

namespace app {

class AssetbundleRef {
 public:
  static constexpr float kKeepTime = 3.0f;

  // bDep has no effect.
  AssetbundleRef(const std::shared_ptr<platform::Archive>& target, bool bDep) : m_kTarget(target) {
    (void)bDep;
  }

  // The archive while it is loaded (renewing the keep time), else null.
  std::shared_ptr<platform::Archive> GetAssetBundle() {
    std::shared_ptr<platform::Archive> a = Target();
    if (a) RefKeepTime = kKeepTime;
    return a;
  }
  // The archive while it is loaded, without touching the keep time.
  std::shared_ptr<platform::Archive> Target() const {
    std::shared_ptr<platform::Archive> a = m_kTarget.lock();
    return a && a->IsLoaded() ? a : nullptr;
  }
  bool IsAlive() const { return Target() != nullptr; }

  float RefKeepTime = kKeepTime;

 private:
  std::weak_ptr<platform::Archive> m_kTarget;
};

}  // namespace app
