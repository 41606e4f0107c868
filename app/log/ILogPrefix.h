// Builders of the part before and after a log line's text.
#pragma once

#include <string>

namespace app {

class ILogPrefix {
 public:
  virtual ~ILogPrefix() = default;
  // "<tag> <file>(<line>) : <function> - "
  virtual std::string GetLogPrefix(const std::string& strFileName, int nLine,
                                   const std::string& strFuncName, const std::string& strLogLevel);
};

class ILogPostfix {
 public:
  virtual ~ILogPostfix() = default;
  virtual std::string GetLogPostfix() = 0;
};

}  // namespace app
