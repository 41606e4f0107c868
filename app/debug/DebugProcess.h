// A small log sink. addLog passes a line to the engine console; addIitem keeps texts in pieces
// of at most spriteLen characters; _formatData gives a byte count as "…B", "…K" or "…M".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform_api/scene/Component.h"

namespace app {

class DebugProcess : public platform::Component {
 public:
  enum class DebugType { DEBUG, ERROR };
  struct DebugInfo {
    std::string text;
    DebugType type = DebugType::DEBUG;
  };

  static inline std::vector<DebugInfo> logList;
  static inline int spriteLen = 120;

  // An information line on the engine console.
  static void addLog(const std::string& msg);
  static void addError(const std::string& msg) { (void)msg; }
  static void addData(std::int32_t data) { (void)data; }
  static void addNetWork(std::int32_t data) { (void)data; }
  // Appends msg in pieces of spriteLen characters (UTF-16 units); the remainder, even when
  // empty, is the last piece. A piece never ends inside a character that takes two units.
  static void addIitem(const std::string& msg, DebugType type);
  // Above 1048576: n / 1048576 with two decimals and "M"; up to 1024: n and "B"; else n / 1024
  // with two decimals and "K".
  static std::string _formatData(std::int32_t data);
  // Makes the component available to scenes and templates as "DebugProcess".
  static void RegisterFactory();
};

}  // namespace app
