// The update screen of the first scene: what the hot update, start-up and the script manager show
// before the scripts take over. Every state switch writes "Patching State  is:--------- <state>"
// to the console, then shows the state: the one-button dialog, the check and progress lines with
// the bar, the network retry dialog, the exit dialog, the animated status line (Text) and the
// server-down panel. When it starts it decides whether a quick restart logs in automatically.
//
// The screen's parts are children of its object, found when it is created:
//   "ProgressBar" (Slider) with "Label", "TipsL" and "TipsR" (Text), "ShowText" (Text),
//   "Dialog" with "Title", "Desc" (Text) and "Button" (Button) with "Button/Text",
//   "ServerDown" with "Tip" (Text) and "Button" (Button),
//   "Dialog2" / "Dialog3" with "Text", "bottom/cancleBtn", "bottom/firmBtn" (each with "Text")
//   and "closeBtn".
// BuildParts makes them (the client's first scene does so in code).
#pragma once

#include <functional>
#include <string>

#include "app/script/UpdateScreen.h"
#include "platform_api/routine/Routine.h"
#include "platform_api/ui/Slider.h"
#include "platform_api/ui/Text.h"

namespace net {

class HotupdateUI : public app::UpdateScreen {
 public:
  static constexpr const char* kStateLogPrefix = "Patching State  is:--------- ";

  // The screen's parts below `kScreen`, all hidden but the status line.
  static void BuildParts(platform::SceneObject& kScreen);
  // "Default", "Network_Error_Retry", ...; another value gives its number.
  static std::string StateName(app::HotupdateState eState);

  void SetState(app::HotupdateState eState, std::function<void()> kCallbck,
                std::vector<std::any> kArgs) override;
  void SetDesc(const std::string& strDesc) override;
  void SetServerDown(const std::string& strDesc) override;
  // The bar at fProgress and its label at the integer part of fProgress x 100 (kept in 0..100).
  void SetProgress(float fProgress);
  // A size in MB as display text: "1.5G", "999.9M", "250.0K", "500.0B" (factors of 1000).
  static std::string convertSize(float size);
  // One decimal with "," group separators, rounded from the value's exact binary value, halves
  // to even ("{0:N1}" of the invariant culture).
  static std::string FormatN1(double value);
  // The support chat group named by the update-error text (the "SupportGroup" setting).
  std::string m_strSupportGroup;
  static constexpr float setTextAsyncWaitTime = 0.3f;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Dialog(const std::string& strTitle, const std::string* pBody, const std::string& strCaption);
  void TwoButtonDialog(platform::SceneObject* pDialog, const std::string& strText,
                       const std::string& strCancel, const std::string& strConfirm,
                       std::function<void()> kCancel, std::function<void()> kConfirm,
                       std::function<void()> kClose);
  platform::Routine SetTextAsync(platform::Ref<platform::Text> kText, std::string strText);
  void StopTipAnimation();
  void Progress(const std::vector<std::any>& kArgs);
  // The quick-restart auto-login decision.
  void AutoLogin();

  std::function<void()> m_Callback;
  platform::Ref<platform::SceneObject> m_ProgressBar;
  platform::Ref<platform::Slider> m_ProgressBarSlider;
  platform::Ref<platform::Text> m_ProgressBarLbl;
  platform::Ref<platform::Text> m_TipsL;
  platform::Ref<platform::Text> m_TipsR;
  platform::Ref<platform::SceneObject> m_ShowText;
  platform::Ref<platform::SceneObject> m_Dialog;
  platform::Ref<platform::SceneObject> m_Button;
  platform::Ref<platform::SceneObject> m_ServerDown;
  platform::Ref<platform::Text> m_ServerDownTip;
  platform::Ref<platform::SceneObject> m_ServerDownBtn;
  platform::Ref<platform::SceneObject> m_Dialog2;
  platform::Ref<platform::SceneObject> m_Dialog3;
  platform::RoutineId m_kTextRoutine = 0;
  platform::RoutineId m_kTipRoutine = 0;
};

}  // namespace net
