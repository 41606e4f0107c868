// Scene-object and substring helpers shared by the windows and list widgets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class SceneObject;
}

namespace app {

class ExtendUtil {
 public:
  // Direct children whose objects are active in the hierarchy; 0 for a null object.
  static int GetActiveChildCount(const platform::SceneObject* pRect);
  static bool IsContainThisKey(std::string_view strText, std::string_view strKey);
  // True when the text contains any of the keys, tried in order.
  static bool IsContainThisKey(std::string_view strText, const std::vector<std::string>& kKeys);
};

}  // namespace app
