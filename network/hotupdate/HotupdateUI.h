// The update screen of the first scene, as far as start-up and the script manager drive it before
// the scripts take over: the one-button dialog (Default, ResError), the network retry dialog
// (Network_Error_Retry), the exit dialog (Exit_Game) and the animated status line (Text). Every
// state switch writes "Patching State  is:--------- <state>" to the console. The hot update's own
// states (download progress, version checks) come with the hot update; until then they only
// write that line.
//
// The screen's parts are children of its object, found when it is created:
//   "ProgressBar", "ShowText" (Text),
//   "Dialog" with "Title", "Desc" (Text) and "Button" (Button) with "Button/Text",
//   "Dialog2" / "Dialog3" with "Text", "bottom/cancleBtn", "bottom/firmBtn" (each with "Text")
//   and "closeBtn".
// BuildParts makes them (the client's first scene does so in code).
#pragma once

#include <functional>
#include <string>

#include "app/script/UpdateScreen.h"
#include "platform_api/routine/Routine.h"

namespace platform {
class Text;
}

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
  // The support chat group named by the update-error text (a setting of the installation).
  std::string m_strSupportGroup;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Dialog(const std::string& strTitle, const std::string* pBody, const std::string& strCaption);
  void TwoButtonDialog(platform::SceneObject* pDialog, const std::string& strText,
                       const std::string& strCancel, const std::string& strConfirm,
                       std::function<void()> kCancel, std::function<void()> kConfirm,
                       std::function<void()> kClose);
  platform::Routine SetTextAsync(platform::Ref<platform::Text> kText, std::string strText);

  std::function<void()> m_Callback;
  platform::Ref<platform::SceneObject> m_ProgressBar;
  platform::Ref<platform::SceneObject> m_ShowText;
  platform::Ref<platform::SceneObject> m_Dialog;
  platform::Ref<platform::SceneObject> m_Dialog2;
  platform::Ref<platform::SceneObject> m_Dialog3;
  platform::RoutineId m_kTextRoutine = 0;
};

}  // namespace net
