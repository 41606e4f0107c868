// Scene-object helpers shared by the windows and list widgets, and substring tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform_api/math/Vector.h"

namespace platform {
class SceneObject;
}

namespace app {

class ExtendUtil {
 public:
  // Direct children whose objects are active in the hierarchy.
  static int GetActiveChildCount(const platform::SceneObject* pRect);
  static bool IsContainThisKey(std::string_view strText, std::string_view strKey);
  // True when the text contains any of the keys, tried in order.
  static bool IsContainThisKey(std::string_view strText, const std::vector<std::string>& kKeys);

  static platform::SceneObject* CloneThis(platform::SceneObject* pObj);
  // Under the parent, keeping the template's local placement.
  static platform::SceneObject* CloneThis(platform::SceneObject* pObj, platform::SceneObject* pParent);
  // Under the parent, then placed at the position in world space.
  static platform::SceneObject* CloneThis(platform::SceneObject* pObj, platform::SceneObject* pParent,
                                          const platform::Vector3& vPosition);
  // Under the parent, then given the position and scale as local values.
  static platform::SceneObject* CloneThis(platform::SceneObject* pObj, platform::SceneObject* pParent,
                                          const platform::Vector3& vPosition,
                                          const platform::Vector3& vScale);
};

}  // namespace app
