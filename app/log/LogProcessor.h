// The log pipeline: filters by level, composes the line (tag, source prefix, text, time) and
// hands it to the registered actors. Lines logged on other threads are queued and handed on by
// the next log call of the main thread, before that call's own line.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/log/ELogLevel.h"
#include "app/log/ILogActor.h"
#include "app/log/ILogPrefix.h"
#include "app/text/CompositeFormat.h"

namespace app {

class LogProcessor {
 public:
  LogProcessor() = default;

  // Sets the mask, makes the builders, the empty queue and actor map; the calling thread
  // becomes the main thread.
  bool Init(unsigned dwLogLevel);
  bool Init() { return Init(kDefaultLogMask); }
  void UnInit() {}

  // Same name replaces the registered actor in its place; new names go last.
  bool RegisterLogActor(std::shared_ptr<ILogActor> kActor);
  bool UnRegisterLogActor(const std::shared_ptr<ILogActor>& kActor);
  void SetUserLogPrefix(std::shared_ptr<ILogPrefix> kPrefix);
  // Replaces the time postfix builder (the default reads the platform's local time).
  void SetUserLogPostfix(std::shared_ptr<ILogPostfix> kPostfix);

  // False when the level is masked out. With at least one argument the format text is filled
  // (a format that does not match its arguments is written unformatted); otherwise it is the text.
  bool Log(ELogLevel eLogLevel, std::uint16_t wLogType, bool bDirect, std::string_view strFormat,
           const FormatArgs& args = {});
  bool LOG_DBG(std::string_view strFormat, const FormatArgs& args = {});
  bool LOG_INF(std::string_view strFormat, const FormatArgs& args = {});
  bool LOG_WRN(std::string_view strFormat, const FormatArgs& args = {});
  bool LOG_CRI(std::string_view strFormat, const FormatArgs& args = {});

  // The local time now as "yyyyMMdd_HH_mm_ss".
  static std::string GetDatePrefix();

  unsigned LogMask() const { return m_dwLogLevel; }
  size_t ActorCount() const { return m_oMapLogActor.size(); }

  // Composes one line: prefix + " ： \n" + text + "\n" + postfix.
  static std::string ComposeLine(const std::string& strPrefix, const std::string& strText,
                                 const std::string& strPostfix);

 private:
  void Deliver(std::string* pLine);

  unsigned m_dwLogLevel = 0;
  std::thread::id m_oMainThread;
  std::mutex m_oLogLock;
  std::vector<std::string> m_oVecLogMsgs;
  std::vector<std::shared_ptr<ILogActor>> m_oMapLogActor;
  std::shared_ptr<ILogPrefix> m_oLogPrefix;
  std::shared_ptr<ILogPostfix> m_kLogPostfix;
  std::string m_strFileName;
  std::string m_strFuncName;
  int m_nLineNumber = 0;
};

}  // namespace app
