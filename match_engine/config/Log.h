// The engine's debug line writer: every argument in its text form followed by a tab, written as
// one line to the installed debug console.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "match_engine/config/DebugConsole.h"
#include "match_engine/config/JsonWriter.h"

namespace Tobra {

class Log {
 public:
  // Installs the sink for every match of the process (none: lines are dropped).
  static void SetConsole(std::shared_ptr<IDebugConsole> console);
  static std::shared_ptr<IDebugConsole> Console();

  template <class... Args>
  static void debug(const Args&... objs) {
    std::string line;
    (Append(line, objs), ...);
    Write(line);
  }

 private:
  static void Write(const std::string& line);

  template <class T>
  static void Append(std::string& line, const T& obj) {
    if constexpr (std::is_same_v<T, bool>) {
      line += obj ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
      AppendFloat(line, static_cast<float>(obj));
    } else if constexpr (std::is_integral_v<T>) {
      line += std::to_string(obj);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      line += std::string_view(obj);
    } else {
      line += obj.ToString();
    }
    line += '\t';
  }
};

}  // namespace Tobra
