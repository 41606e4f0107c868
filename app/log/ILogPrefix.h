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

// The local time now as "yyyy-MM-dd HH:mm:ss:ffff " (ten-thousandths of a second, then a blank),
// read from the current world's clock (the system clock when there is no world).
class LocalTimeLogPostfix : public ILogPostfix {
 public:
  std::string GetLogPostfix() override;
};

}  // namespace app
