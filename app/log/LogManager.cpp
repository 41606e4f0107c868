#include "app/log/LogManager.h"

#include <filesystem>

#include "app/core/AppFacade.h"
#include "app/log/AppLog.h"
#include "app/log/LogBehaviour.h"
#include "platform_api/log/Console.h"
#include "platform_api/scene/World.h"

namespace app {

// ---- actors ----

bool ConsoleLogActor::Log(const std::string& strText) {
  if (strText.find("[INF]") != std::string::npos)
    platform::Console::Log(strText);
  else if (strText.find("[WRN]") != std::string::npos || strText.find("[DBG]") != std::string::npos)
    platform::Console::LogWarning(strText);
  else
    platform::Console::LogError(strText);
  return true;
}

bool ScreenLogActor::Log(const std::string& strText) {
  if (!m_kLogBehaviour) m_kLogBehaviour = AppFacade::Instance().GetManager<LogBehaviour>();
  LogBehaviour* screen = m_kLogBehaviour.Get();
  if (screen && screen->ScreenEnable() && strText.find("[CRI]") != std::string::npos)
    screen->ScreenLog(strText);
  return true;
}

FileLogActor::FileLogActor(std::string strPath) : m_strPath(std::move(strPath)) {
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(m_strPath).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  m_write.open(m_strPath, std::ios::binary | std::ios::app);
  if (!m_write) applog::ConsoleOnlyError("cannot open the log file " + m_strPath);
}

bool FileLogActor::Log(const std::string& strText) {
  if (m_write.is_open()) {
    m_write << strText << '\n';
    m_write.flush();
  }
  return true;
}

void FileLogActor::UnInit() {
  if (m_write.is_open()) m_write.close();
}

void LogBehaviour::OnUpdate(float dt) {
  (void)dt;
  if (LogManager* log = AppFacade::Instance().GetManager<LogManager>()) log->SetLogEnable(m_Enable);
}

// ---- manager ----

void LogManager::OnCreate() { InitClientActor(); }

void LogManager::InitClientActor() {
  m_kLogProcessor.Init(kDefaultLogMask);
  m_kLogProcessor.RegisterLogActor(std::make_shared<ConsoleLogActor>());
  m_kLogProcessor.RegisterLogActor(std::make_shared<ScreenLogActor>());
  std::string folder = GetWorld().GetFolders().persistent.string();
  m_kFileActor =
      std::make_shared<FileLogActor>(folder + "/log_" + LogProcessor::GetDatePrefix() + ".log");
  m_kLogProcessor.RegisterLogActor(m_kFileActor);
}

void LogManager::OnDestroy() {
  if (m_kFileActor) {
    m_kLogProcessor.UnRegisterLogActor(m_kFileActor);
    m_kFileActor->UnInit();
  }
}

void LogManager::Write(ELogLevel eLevel, std::string_view strFormat, const FormatArgs& args) {
  if (!m_bLogEnable.load()) return;
  m_kLogProcessor.Log(eLevel, 0, false, strFormat, args);
}

void LogManager::Log(std::string_view strText) { Write(ELL_INF, strText, {}); }
void LogManager::Log(std::string_view strFormat, const FormatArgs& args) {
  Write(ELL_INF, strFormat, args);
}
void LogManager::LogWarning(std::string_view strText) { Write(ELL_WRN, strText, {}); }
void LogManager::LogWarning(std::string_view strFormat, const FormatArgs& args) {
  Write(ELL_WRN, strFormat, args);
}
void LogManager::LogError(std::string_view strText) { Write(ELL_CRI, strText, {}); }
void LogManager::LogError(std::string_view strFormat, const FormatArgs& args) {
  Write(ELL_CRI, strFormat, args);
}

void LogManager::ColorLog(std::string_view strColor, std::string_view strFormat,
                          const FormatArgs& args) {
  if (!m_bLogEnable.load()) return;
  std::string colored =
      "<color=" + std::string(strColor) + ">" + std::string(strFormat) + "</color>";
  Write(ELL_INF, colored, args);
}

void LogManager::RedLog(std::string_view strFormat, const FormatArgs& args) {
  ColorLog("red", strFormat, args);
}
void LogManager::YellowLog(std::string_view strFormat, const FormatArgs& args) {
  ColorLog("yellow", strFormat, args);
}
void LogManager::GreenLog(std::string_view strFormat, const FormatArgs& args) {
  ColorLog("green", strFormat, args);
}
void LogManager::BlackLog(std::string_view strFormat, const FormatArgs& args) {
  ColorLog("black", strFormat, args);
}
void LogManager::WhiteLog(std::string_view strFormat, const FormatArgs& args) {
  ColorLog("#FFFFFFFF", strFormat, args);
}

}  // namespace app
