// Scene-object copies and substring helpers shared by the windows and list widgets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class SceneObject;
struct Vector3;
}  // namespace platform

namespace app {

class ExtendUtil {
 public:
  // Direct children whose objects are active in the hierarchy; 0 for a null object.
  static int GetActiveChildCount(const platform::SceneObject* pRect);
  static bool IsContainThisKey(std::string_view strText, std::string_view strKey);
  // True when the text contains any of the keys, tried in order.
  static bool IsContainThisKey(std::string_view strText, const std::vector<std::string>& kKeys);

  // Copies of the object (null for a null object): as a root object at its world placement;
  // below the parent keeping its local placement; then moved to the world position; then given
  // the local position and scale.
  static platform::SceneObject* CloneThis(const platform::SceneObject* pObj);
  static platform::SceneObject* CloneThis(const platform::SceneObject* pObj,
                                          platform::SceneObject* pParent);
  static platform::SceneObject* CloneThis(const platform::SceneObject* pObj,
                                          platform::SceneObject* pParent,
                                          const platform::Vector3& kPosition);
  static platform::SceneObject* CloneThis(const platform::SceneObject* pObj,
                                          platform::SceneObject* pParent,
                                          const platform::Vector3& kPosition,
                                          const platform::Vector3& kScale);
};

}  // namespace app
