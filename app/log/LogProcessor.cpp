/*
 * Turns a log call into one finished line and hands it to the registered actors. The level is
 * tested against the mask first, then prefix, text and postfix are built and joined, and the line
 * goes through a queue guarded by a mutex. Only the thread that ran Init hands lines on; other
 * threads just add to the queue. Init has to come before actors or custom builders are set, since
 * it resets both.
 */
#include "app/log/LogProcessor.h"

#include <algorithm>

#include "platform_api/scene/World.h"
#include "platform_api/time/Clock.h"
#include "platform_api/time/LocalTime.h"

namespace app {

// A level outside the four cases gets an empty tag, so its default prefix starts with the
// separating space.
const char* LogLevelTag(ELogLevel eLevel) {
  switch (eLevel) {
    case ELL_DBG:
      return "[DBG]";
    case ELL_INF:
      return "<color=green>[INF]信息</color>";
    case ELL_WRN:
      return "<color=yellow>[WRN]警告</color>";
    case ELL_CRI:
      return "<color=red>[CRI]错误</color>";
    default:
      return "";
  }
}

std::string ILogPrefix::GetLogPrefix(const std::string& strFileName, int nLine,
                                     const std::string& strFuncName,
                                     const std::string& strLogLevel) {
  // With the tag "[DBG]" and the empty position that Log passes, this gives "[DBG] (0) :  - ".
  return strLogLevel + " " + strFileName + "(" + std::to_string(nLine) + ") : " + strFuncName +
         " - ";
}

namespace {

platform::LocalTime LocalNow() {
  // The current world's clock goes first; the system clock serves calls made while there is no
  // world.
  if (platform::World* world = platform::World::Current()) return world->GetClock().LocalNow();
  return platform::SystemClock().LocalNow();
}

}  // namespace

std::string LocalTimeLogPostfix::GetLogPostfix() {
  return platform::FormatLocalTime(LocalNow(), "yyyy-MM-dd HH:mm:ss:ffff") + " ";
}

bool LogProcessor::Init(unsigned dwLogLevel) {
  m_dwLogLevel = dwLogLevel;
  m_oLogPrefix = std::make_shared<ILogPrefix>();
  m_kLogPostfix = std::make_shared<LocalTimeLogPostfix>();
  {
    std::lock_guard<std::mutex> guard(m_oLogLock);
    m_oVecLogMsgs.clear();
  }
  m_oMapLogActor.clear();
  m_oMainThread = std::this_thread::get_id();
  return true;
}

bool LogProcessor::RegisterLogActor(std::shared_ptr<ILogActor> kActor) {
  if (!kActor) return false;
  std::string name = kActor->GetName();
  // Replacing in place keeps the order in which actors receive a line and leaves one actor per
  // name.
  for (auto& a : m_oMapLogActor) {
    if (a->GetName() == name) {
      a = std::move(kActor);
      return true;
    }
  }
  m_oMapLogActor.push_back(std::move(kActor));
  return true;
}

bool LogProcessor::UnRegisterLogActor(const std::shared_ptr<ILogActor>& kActor) {
  if (!kActor) return false;
  std::string name = kActor->GetName();
  // Matches by name, not by pointer, so another object with the same name also removes the
  // registered one. The result is true even when nothing matched.
  m_oMapLogActor.erase(std::remove_if(m_oMapLogActor.begin(), m_oMapLogActor.end(),
                                      [&](const auto& a) { return a->GetName() == name; }),
                       m_oMapLogActor.end());
  return true;
}

// Null is accepted: Log then composes the line with an empty prefix.
void LogProcessor::SetUserLogPrefix(std::shared_ptr<ILogPrefix> kPrefix) {
  m_oLogPrefix = std::move(kPrefix);
}

void LogProcessor::SetUserLogPostfix(std::shared_ptr<ILogPostfix> kPostfix) {
  m_kLogPostfix = std::move(kPostfix);
}

std::string LogProcessor::ComposeLine(const std::string& strPrefix, const std::string& strText,
                                      const std::string& strPostfix) {
  return strPrefix + " \xEF\xBC\x9A \n" + strText + "\n" + strPostfix;
}

bool LogProcessor::Log(ELogLevel eLogLevel, std::uint16_t wLogType, bool bDirect,
                       std::string_view strFormat, const FormatArgs& args) {
  (void)wLogType;
  (void)bDirect;
  // A level passes when it shares a bit with the mask: mask 6 (binary 110) would let the values 2
  // and 4 through and turn down 1. Before Init the mask is 0, so nothing passes.
  if ((static_cast<unsigned>(eLogLevel) & m_dwLogLevel) == 0) return false;
  // The source position is never filled in: every prefix carries "", line 0 and "".
  m_strFileName.clear();
  m_strFuncName.clear();
  m_nLineNumber = 0;
  std::string prefix = m_oLogPrefix
                           ? m_oLogPrefix->GetLogPrefix(m_strFileName, m_nLineNumber, m_strFuncName,
                                                        LogLevelTag(eLogLevel))
                           : std::string();
  std::string postfix = m_kLogPostfix ? m_kLogPostfix->GetLogPostfix() : std::string();
  std::string text;
  if (args.empty()) {
    text = std::string(strFormat);
  } else {
    try {
      text = CompositeFormat(strFormat, args);
    } catch (const FormatError&) {
      text = std::string(strFormat);
    }
  }
  std::string line = ComposeLine(prefix, text, postfix);
  Deliver(&line);
  return true;
}

bool LogProcessor::LOG_DBG(std::string_view strFormat, const FormatArgs& args) {
  return Log(ELL_DBG, 0, false, strFormat, args);
}
bool LogProcessor::LOG_INF(std::string_view strFormat, const FormatArgs& args) {
  return Log(ELL_INF, 0, false, strFormat, args);
}
bool LogProcessor::LOG_WRN(std::string_view strFormat, const FormatArgs& args) {
  return Log(ELL_WRN, 0, false, strFormat, args);
}
bool LogProcessor::LOG_CRI(std::string_view strFormat, const FormatArgs& args) {
  return Log(ELL_CRI, 0, false, strFormat, args);
}

void LogProcessor::Deliver(std::string* pLine) {
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> guard(m_oLogLock);
    m_oVecLogMsgs.push_back(std::move(*pLine));
    if (std::this_thread::get_id() != m_oMainThread) return;
    // Taking the queue under the lock and calling the actors after its release lets an actor log
    // again without locking the mutex twice. Lines A and B queued by other threads and then C from
    // the main thread leave as A, B, C, each reaching every actor before the next.
    lines.swap(m_oVecLogMsgs);
  }
  // Actors may be replaced while a line is handed on; hold the ones of this delivery.
  std::vector<std::shared_ptr<ILogActor>> actors = m_oMapLogActor;
  for (const std::string& line : lines)
    for (const auto& actor : actors) actor->Log(line);
}

std::string LogProcessor::GetDatePrefix() {
  return platform::FormatLocalTime(LocalNow(), "yyyyMMdd_HH_mm_ss");
}

}  // namespace app
