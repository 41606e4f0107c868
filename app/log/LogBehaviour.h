// On-screen log component: holds the screen text the screen actor sets, draws it as a red label
// in the immediate-mode drawing pass while the screen output is on, and, once per frame, hands
// its enable flag to the registered log manager.
#pragma once

#include <string>

#include "app/core/Manager.h"
#include "platform_api/gui/Gui.h"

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
  int FontSize() const { return m_kStyle.iFontSize; }

  // An area at (10, 10), the screen's width and its height less 10, with one label.
  void OnGUI(platform::Gui& gui);

 protected:
  void OnCreate() override;
  void OnUpdate(float dt) override;

 private:
  std::string m_strScreenMsg;
  platform::GuiStyle m_kStyle;
  bool m_ScreenEnable = true;
  bool m_Enable = true;
};

}  // namespace app
