// The engine console: every line is written to stderr and handed to the subscribed listeners
// with its text, its stack trace text and its kind. Callable from any thread; listeners run on
// the calling thread, after the console's lock is released. A line logged by a listener while
// it handles a line is written to stderr but not handed to listeners again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <string>

namespace platform {

enum class LogKind { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogKindName(LogKind eKind);  // "Error", "Assert", "Warning", "Log", "Exception"

class Console {
 public:
  using Listener =
      std::function<void(const std::string& strText, const std::string& strStackTrace, LogKind)>;
  using ListenerId = std::uint64_t;

  static void Log(const std::string& strText);
  static void LogWarning(const std::string& strText);
  static void LogError(const std::string& strText);
  static void LogAssert(const std::string& strText);
  static void LogException(const std::string& strText, const std::string& strStackTrace = {});
  static void Write(LogKind eKind, const std::string& strText,
                    const std::string& strStackTrace = {});

  static ListenerId Subscribe(Listener listener);
  static void Unsubscribe(ListenerId id);

  // stderr echo on or off (tests that provoke errors keep their output clean); on by default.
  static void SetEcho(bool bEcho);
  static bool Echo();
};

// Subscription for the lifetime of this object.
class ConsoleSubscription {
 public:
  explicit ConsoleSubscription(Console::Listener listener)
      : m_uId(Console::Subscribe(std::move(listener))) {}
  ~ConsoleSubscription() { Console::Unsubscribe(m_uId); }
  ConsoleSubscription(const ConsoleSubscription&) = delete;
  ConsoleSubscription& operator=(const ConsoleSubscription&) = delete;

 private:
  Console::ListenerId m_uId;
};

}  // namespace platform
