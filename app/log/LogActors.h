// The log actors of the client: the engine console, the on-screen error text and the per-run
// log file.
#pragma once

#include <fstream>
#include <string>

#include "app/log/ILogActor.h"
#include "platform_api/core/Object.h"

namespace app {

class LogBehaviour;

// "[INF]" lines go to the console as information, "[WRN]" and "[DBG]" lines as warnings, any
// other line as an error.
class ConsoleLogActor : public ILogActor {
 public:
  bool Log(const std::string& strText) override;
  std::string GetName() const override { return "ConsoleActor"; }
};

// Shows critical lines through the registered on-screen log component, when there is one.
class ScreenLogActor : public ILogActor {
 public:
  bool Log(const std::string& strText) override;
  std::string GetName() const override { return "ScreenActor"; }

 private:
  platform::Ref<LogBehaviour> m_kLogBehaviour;
};

// Appends each line and a line break to a UTF-8 file, flushed after every write. The file and
// its folder are created when missing.
class FileLogActor : public ILogActor {
 public:
  explicit FileLogActor(std::string strPath);
  bool Log(const std::string& strText) override;
  std::string GetName() const override { return "FileActor"; }
  void UnInit() override;
  const std::string& Path() const { return m_strPath; }

 private:
  std::string m_strPath;
  std::ofstream m_write;
};

}  // namespace app
