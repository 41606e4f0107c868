// Collects the console's lines and keeps stderr quiet while a test provokes errors.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform_api/log/Console.h"

namespace testing_support {

class ConsoleCapture {
 public:
  struct Line {
    std::string text;
    std::string stack;
    platform::LogKind kind;
  };

  ConsoleCapture()
      : m_bEcho(platform::Console::Echo()),
        m_kSub([this](const std::string& t, const std::string& s, platform::LogKind k) {
          // Listeners run on the logging thread, so lines from several threads may arrive at once.
          std::lock_guard<std::mutex> lock(m_kMutex);
          lines.push_back({t, s, k});
        }) {
    platform::Console::SetEcho(false);
  }
  ~ConsoleCapture() { platform::Console::SetEcho(m_bEcho); }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  // A line whose text holds the fragment.
  bool Contains(const std::string& fragment) const {
    std::lock_guard<std::mutex> lock(m_kMutex);
    for (const Line& l : lines) {
      if (l.text.find(fragment) != std::string::npos) return true;
    }
    return false;
  }
  // A line of exactly this text and kind.
  bool Has(const std::string& text, platform::LogKind kind) const {
    std::lock_guard<std::mutex> lock(m_kMutex);
    for (const Line& l : lines) {
      if (l.text == text && l.kind == kind) return true;
    }
    return false;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(m_kMutex);
    lines.clear();
  }

  std::vector<Line> lines;

 private:
  bool m_bEcho;
  mutable std::mutex m_kMutex;
  platform::ConsoleSubscription m_kSub;
};

}  // namespace testing_support
