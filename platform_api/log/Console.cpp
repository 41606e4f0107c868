/*
 * Routes the log calls through Write, which echoes a line to stderr and then passes it to a
 * snapshot of the listeners. The listener list, id counter and echo switch sit in one process-wide
 * state behind a single mutex, while the nesting depth belongs to each thread. The mutex is not
 * recursive, so listeners are called only after it is released; that lets a listener log,
 * subscribe or unsubscribe without deadlock.
 */
#include "platform_api/log/Console.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct ConsoleState {
  std::mutex lock;
  // Shared pointers let a snapshot keep a listener alive even if it is unsubscribed while a line
  // is being handed out.
  std::vector<std::pair<Console::ListenerId, std::shared_ptr<Console::Listener>>> listeners;
  Console::ListenerId nextId = 1;
  bool echo = true;
};

// Built on first use, so logging from another file's static initialiser still finds a constructed
// state.
ConsoleState& State() {
  static ConsoleState state;
  return state;
}

// Above zero while this thread is running listeners; other threads keep their own count and still
// dispatch.
thread_local int t_dispatchDepth = 0;

const char* Prefix(LogKind eKind) {
  switch (eKind) {
    case LogKind::Log:
      return "";
    case LogKind::Warning:
      return "Warning: ";
    case LogKind::Error:
      return "Error: ";
    case LogKind::Assert:
      return "Assert: ";
    case LogKind::Exception:
      return "Exception: ";
  }
  return "";
}

}  // namespace

const char* LogKindName(LogKind eKind) {
  switch (eKind) {
    case LogKind::Error:
      return "Error";
    case LogKind::Assert:
      return "Assert";
    case LogKind::Warning:
      return "Warning";
    case LogKind::Log:
      return "Log";
    case LogKind::Exception:
      return "Exception";
  }
  return "Log";
}

void Console::Log(const std::string& strText) { Write(LogKind::Log, strText); }
void Console::LogWarning(const std::string& strText) { Write(LogKind::Warning, strText); }
void Console::LogError(const std::string& strText) { Write(LogKind::Error, strText); }
void Console::LogAssert(const std::string& strText) { Write(LogKind::Assert, strText); }
void Console::LogException(const std::string& strText, const std::string& strStackTrace) {
  Write(LogKind::Exception, strText, strStackTrace);
}

void Console::Write(LogKind eKind, const std::string& strText, const std::string& strStackTrace) {
  ConsoleState& s = State();
  std::vector<std::shared_ptr<Listener>> targets;
  {
    // Held across the echo too, so lines from different threads do not interleave.
    // LogException("boom", "at f") prints "Exception: boom", then "at f" on its own line.
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.echo) {
      std::string line = Prefix(eKind);
      line += strText;
      if (!strStackTrace.empty()) {
        line += '\n';
        line += strStackTrace;
      }
      line += '\n';
      std::fwrite(line.data(), 1, line.size(), stderr);
      std::fflush(stderr);
    }
    // A nested call leaves targets empty and returns below, which stops a logging listener from
    // recursing without end.
    if (t_dispatchDepth == 0) {
      targets.reserve(s.listeners.size());
      for (const auto& entry : s.listeners) targets.push_back(entry.second);
    }
  }
  if (targets.empty()) return;
  ++t_dispatchDepth;
  for (const auto& listener : targets) {
    try {
      (*listener)(strText, strStackTrace, eKind);
    } catch (...) {
      // A failing listener must not take the logging caller down with it.
    }
  }
  // Reached even when a listener throws, because the loop swallows exceptions; a skipped decrement
  // would cut this thread off from listeners for good.
  --t_dispatchDepth;
}

Console::ListenerId Console::Subscribe(Listener listener) {
  ConsoleState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  const ListenerId id = s.nextId++;
  s.listeners.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
  return id;
}

// An unknown id removes nothing. A Write that has already taken its snapshot may still call the
// listener after this returns.
void Console::Unsubscribe(ListenerId id) {
  ConsoleState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  std::erase_if(s.listeners, [id](const auto& entry) { return entry.first == id; });
}

void Console::SetEcho(bool bEcho) {
  ConsoleState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.echo = bEcho;
}

bool Console::Echo() {
  ConsoleState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.echo;
}

}  // namespace platform
