// The logging manager every part of the client logs through (AppFacade::LogMgr). Lines go to the
// engine console and to one log file per run, "log_yyyyMMdd_HH_mm_ss.log" in the persistent-data
// folder. Any thread may log; lines of other threads are written at the main thread's next call.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "app/core/Manager.h"
#include "app/log/LogActors.h"
#include "app/log/LogProcessor.h"
#include "app/text/CompositeFormat.h"

namespace app {

class LogManager : public Manager {
 public:
  void Log(std::string_view strText);
  void Log(std::string_view strFormat, const FormatArgs& args);
  void LogWarning(std::string_view strText);
  void LogWarning(std::string_view strFormat, const FormatArgs& args);
  void LogError(std::string_view strText);
  void LogError(std::string_view strFormat, const FormatArgs& args);

  // INF line of "<color={0}>{1}</color>" filled with the colour and the format, then formatted.
  void ColorLog(std::string_view strColor, std::string_view strFormat, const FormatArgs& args = {});
  void RedLog(std::string_view strFormat, const FormatArgs& args = {});
  void YellowLog(std::string_view strFormat, const FormatArgs& args = {});
  void GreenLog(std::string_view strFormat, const FormatArgs& args = {});
  void BlackLog(std::string_view strFormat, const FormatArgs& args = {});
  void WhiteLog(std::string_view strFormat, const FormatArgs& args = {});

  bool LogEnable() const { return m_bLogEnable.load(); }
  void SetLogEnable(bool bEnable) { m_bLogEnable.store(bEnable); }
  bool WriteFileEnable() const { return m_bWriteFileLog; }
  void SetWriteFileEnable(bool bEnable) { m_bWriteFileLog = bEnable; }

  // Repeats the creation set-up: a fresh pipeline with the console, screen and file actors.
  void InitClientActor();

  LogProcessor& Processor() { return m_kLogProcessor; }
  const std::shared_ptr<FileLogActor>& FileActor() const { return m_kFileActor; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Write(ELogLevel eLevel, std::string_view strFormat, const FormatArgs& args);

  LogProcessor m_kLogProcessor;
  std::shared_ptr<FileLogActor> m_kFileActor;
  std::atomic<bool> m_bLogEnable{true};
  bool m_bWriteFileLog = true;
};

}  // namespace app
