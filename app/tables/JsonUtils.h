// Reads of single members of a parsed JSON object, with defaults.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace app {

class JsonUtils {
 public:
  // The member's text parsed as a decimal integer; `defaultVal` when the member is absent, null
  // or its text is not an integer.
  static int IntJson(const nlohmann::json& data, const std::string& key, int defaultVal);
  // The member's text (a text as it is, a number or flag in its JSON form); `defaultVal` when
  // the member is absent or null.
  static std::string StringJson(const nlohmann::json& data, const std::string& key,
                                const std::string& defaultVal);
};

}  // namespace app
