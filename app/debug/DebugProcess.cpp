/*
 * Splits texts into bounded pieces for an in-memory list, forwards lines to the log and formats
 * byte counts. The list is static, so all callers append to the same one.
 */
#include "app/debug/DebugProcess.h"

#include "app/log/AppLog.h"
#include "app/text/CompositeFormat.h"
#include "platform_api/assets/ComponentFactories.h"

namespace app {
namespace {

// Length in bytes and UTF-16 units of the UTF-8 character starting at s[i].
void CharAt(const std::string& s, std::size_t i, std::size_t& bytes, int& units) {
  const auto c = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the length: 0xE2 shifted right by 4 is 0xE, so three bytes. A
  // stray continuation byte counts as one.
  bytes = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  if (i + bytes > s.size()) bytes = 1;  // a broken sequence counts byte by byte
  units = bytes == 4 ? 2 : 1;
}

}  // namespace

void DebugProcess::RegisterFactory() {
  platform::ComponentFactories::RegisterType<DebugProcess>("DebugProcess", nullptr);
}

void DebugProcess::addLog(const std::string& msg) { applog::Info(msg); }

void DebugProcess::addIitem(const std::string& msg, DebugType type) {
  const int limit = spriteLen > 0 ? spriteLen : 1;
  std::size_t start = 0;
  std::size_t pos = 0;
  int units = 0;
  while (pos < msg.size()) {
    std::size_t b = 0;
    int u = 0;
    CharAt(msg, pos, b, u);
    // With a limit of 120 and 119 units taken, a two-unit character closes the piece at 119 and
    // starts the next.
    if (units + u > limit) {
      logList.push_back({msg.substr(start, pos - start), type});
      start = pos;
      units = 0;
    }
    pos += b;
    units += u;
    if (units == limit) {
      logList.push_back({msg.substr(start, pos - start), type});
      start = pos;
      units = 0;
    }
  }
  // A text of exactly 120 single-unit characters was already stored by the loop, so this adds an
  // empty second piece.
  logList.push_back({msg.substr(start), type});
}

std::string DebugProcess::_formatData(std::int32_t data) {
  // The bound is exclusive: 1048576 itself gives "1024.00K", and 1536 gives "1.50K".
  if (data > 1048576)
    return CompositeFormat("{0:F2}", {static_cast<float>(data) / 1048576.0f}) + "M";
  if (data <= 1024) return std::to_string(data) + "B";
  return CompositeFormat("{0:F2}", {static_cast<float>(data) / 1024.0f}) + "K";
}

}  // namespace app
