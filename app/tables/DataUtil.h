// Small parse utilities of the table readers. Texts that do not parse give the neutral result.
#pragma once

#include <string>

#include "platform_api/math/Vector.h"

namespace app {

struct DataColor {
  float r = 0, g = 0, b = 0, a = 0;
};

class DataUtil {
 public:
  // Three parts separated by `splitChar`, each a float: the vector; any other count, or a part
  // that is not a number, gives (0, 0, 0).
  static platform::Vector3 GetVector3(const std::string& strInVal, char splitChar);
  // The text as an integer, true when not 0; false when it is not an integer.
  static bool GetBoolean(const std::string& strInVal);
  // Three parts: the colour (r, g, b, 255); any other count (or a part that is not a number):
  // (210, 210, 210, 210); every component divided by 255.
  static void GetColor(const std::string& strInVal, char splitChar, DataColor& kColor);
};

}  // namespace app
