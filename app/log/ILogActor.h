// A destination of composed log lines.
#pragma once

#include <string>

namespace app {

class ILogActor {
 public:
  virtual ~ILogActor() = default;
  virtual bool Log(const std::string& strText) {
    (void)strText;
    return false;
  }
  virtual std::string GetName() const { return "defaultname"; }
  virtual void UnInit() {}
};

}  // namespace app
