// On-screen log component: holds the screen text the screen actor sets and, once per frame,
// hands its enable flag to the registered log manager.
#pragma once

#include <string>

#include "app/core/Manager.h"

namespace app {

class LogBehaviour : public Manager {
 public:
  void ScreenLog(const std::string& strMsg) { m_strScreenMsg = strMsg; }
  void ClearScreenLog() { m_strScreenMsg.clear(); }
  const std::string& ScreenText() const { return m_strScreenMsg; }
  bool ScreenEnable() const { return m_ScreenEnable; }
  void SetScreenEnable(bool bEnable) { m_ScreenEnable = bEnable; }
  bool Enable() const { return m_Enable; }
  void SetEnable(bool bEnable) { m_Enable = bEnable; }
  int FontSize() const { return m_iFontSize; }

 protected:
  void OnCreate() override { m_iFontSize = 20; }
  void OnUpdate(float dt) override;

 private:
  std::string m_strScreenMsg;
  int m_iFontSize = 0;
  bool m_ScreenEnable = true;
  bool m_Enable = true;
};

}  // namespace app
