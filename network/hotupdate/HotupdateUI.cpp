#include "network/hotupdate/HotupdateUI.h"

#include "network/platform/PlatformHelper.h"
#include "platform_api/log/Console.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/Text.h"

namespace net {
namespace {

using app::HotupdateState;
using platform::SceneObject;

const char* const kStateNames[] = {
    "Updating",          "Server_Check",
    "Download_Version",  "Version_Miss",
    "Download_DiffFile", "DiffFile_Miss",
    "Download_Asset",    "Asset_Miss",
    "Download_End",      "FullUpdateFromChannel",
    "Network_Error",     "Download_ObbExpand",
    "Default",           "Network_Error_Retry",
    "Exit_Game",         "FullUpdateIOS",
    "ResError",          "Text",
};

platform::Text* TextAt(SceneObject* root, const char* path) {
  SceneObject* o = root != nullptr ? root->Find(path) : nullptr;
  return o != nullptr ? o->GetComponent<platform::Text>() : nullptr;
}

void SetTextAt(SceneObject* root, const char* path, const std::string& text) {
  if (platform::Text* t = TextAt(root, path)) t->SetText(text);
}

// Replaces the run-time click listeners of the button at `path` with `fn`.
void OnClick(SceneObject* root, const char* path, std::function<void()> fn) {
  SceneObject* o = root != nullptr ? root->Find(path) : nullptr;
  platform::Button* b = o != nullptr ? o->GetComponent<platform::Button>() : nullptr;
  if (b == nullptr) return;
  b->OnClick().RemoveAllListeners();
  b->OnClick().AddListener(std::move(fn));
}

void Show(const platform::Ref<SceneObject>& o, bool bShow) {
  if (SceneObject* p = o.Get()) p->SetActive(bShow);
}

void QuitGame() { PlatformHelper::quitGame(); }

SceneObject* Add(SceneObject& parent, const char* name, bool bText = false) {
  SceneObject* o = parent.GetWorld().CreateObject(name, &parent);
  if (bText) o->AddComponent<platform::Text>();
  return o;
}

// A button the pointer can hit: an image of 300 x 120 UI units at (x, y) from the centre of the
// screen, with a label unless it is a bare close button.
SceneObject* AddButton(SceneObject& parent, const char* name, float x, float y, bool bLabel) {
  SceneObject* o = Add(parent, name);
  o->AddComponent<platform::Image>();
  auto* rt = o->GetOrAddComponent<platform::RectTransform>();
  rt->SetSizeDelta({300, 120});
  rt->SetAnchoredPosition({x, y});
  o->AddComponent<platform::Button>();
  if (bLabel) Add(*o, "Text", true)->GetComponent<platform::Text>()->SetRaycastTarget(false);
  return o;
}

void AddTwoButtonDialog(SceneObject& screen, const char* name) {
  SceneObject* d = Add(screen, name);
  Add(*d, "Text", true);
  SceneObject* bottom = Add(*d, "bottom");
  AddButton(*bottom, "cancleBtn", -220, -200, true);
  AddButton(*bottom, "firmBtn", 220, -200, true);
  AddButton(*d, "closeBtn", 400, 500, false);
  d->SetActive(false);
}

}  // namespace

void HotupdateUI::BuildParts(SceneObject& kScreen) {
  Add(kScreen, "ProgressBar");
  Add(kScreen, "ShowText", true);
  SceneObject* dialog = Add(kScreen, "Dialog");
  Add(*dialog, "Title", true);
  Add(*dialog, "Desc", true);
  AddButton(*dialog, "Button", 0, -200, true);
  dialog->SetActive(false);
  AddTwoButtonDialog(kScreen, "Dialog2");
  AddTwoButtonDialog(kScreen, "Dialog3");
}

std::string HotupdateUI::StateName(HotupdateState eState) {
  const int i = static_cast<int>(eState);
  return i >= 0 && i < 18 ? kStateNames[i] : std::to_string(i);
}

void HotupdateUI::OnCreate() {
  SceneObject& self = GetObject();
  m_ProgressBar = self.Find("ProgressBar");
  m_ShowText = self.Find("ShowText");
  m_Dialog = self.Find("Dialog");
  m_Dialog2 = self.Find("Dialog2");
  m_Dialog3 = self.Find("Dialog3");
}

void HotupdateUI::OnEnable() {
  Show(m_Dialog, false);
  platform::Ref<HotupdateUI> self(this);
  OnClick(m_Dialog.Get(), "Button", [self] {
    HotupdateUI* ui = self.Get();
    if (ui == nullptr) return;
    if (ui->m_Callback) ui->m_Callback();
    Show(ui->m_Dialog, false);
  });
}

void HotupdateUI::OnDestroy() { StopAllRoutines(); }

void HotupdateUI::SetDesc(const std::string& strDesc) {
  SetTextAt(m_Dialog.Get(), "Desc", strDesc);
}

void HotupdateUI::Dialog(const std::string& strTitle, const std::string* pBody,
                         const std::string& strCaption) {
  Show(m_Dialog, true);
  SetTextAt(m_Dialog.Get(), "Title", strTitle);
  if (pBody != nullptr) SetDesc(*pBody);
  SetTextAt(m_Dialog.Get(), "Button/Text", strCaption);
}

void HotupdateUI::TwoButtonDialog(SceneObject* pDialog, const std::string& strText,
                                  const std::string& strCancel, const std::string& strConfirm,
                                  std::function<void()> kCancel, std::function<void()> kConfirm,
                                  std::function<void()> kClose) {
  if (pDialog == nullptr) return;
  pDialog->SetActive(true);
  SetTextAt(pDialog, "Text", strText);
  SetTextAt(pDialog, "bottom/cancleBtn/Text", strCancel);
  SetTextAt(pDialog, "bottom/firmBtn/Text", strConfirm);
  OnClick(pDialog, "bottom/cancleBtn", std::move(kCancel));
  OnClick(pDialog, "bottom/firmBtn", std::move(kConfirm));
  OnClick(pDialog, "closeBtn", std::move(kClose));
}

void HotupdateUI::SetState(HotupdateState eState, std::function<void()> kCallbck,
                           std::vector<std::any> kArgs) {
  m_Callback = kCallbck;
  platform::Console::Log(kStateLogPrefix + StateName(eState));
  // The actions of the two-button dialogs are the ones given with this call.
  const platform::Ref<SceneObject> dialog2 = m_Dialog2;
  const platform::Ref<SceneObject> dialog3 = m_Dialog3;
  auto hideThen = [](platform::Ref<SceneObject> d, std::function<void()> then) {
    return [d, then] {
      Show(d, false);
      if (then) then();
    };
  };
  switch (eState) {
    case HotupdateState::Default:
      Dialog("", nullptr, "确 定");
      break;
    case HotupdateState::ResError: {
      const std::string body =
          "更新发生错误，请重启游戏再次更新，如有问题请加QQ群" + m_strSupportGroup + "咨询";
      Dialog("", &body, "确 定");
      break;
    }
    case HotupdateState::Network_Error_Retry:
      TwoButtonDialog(dialog2.Get(), "当前网络异常，请检查网络后重试", "退 出", "重 试",
                      hideThen(dialog2, &QuitGame), hideThen(dialog2, kCallbck),
                      hideThen(dialog2, kCallbck));
      break;
    case HotupdateState::Exit_Game:
      TwoButtonDialog(dialog3.Get(), "是否退出游戏？", "取 消", "确 定", hideThen(dialog3, nullptr),
                      hideThen(dialog3, kCallbck), hideThen(dialog3, nullptr));
      break;
    case HotupdateState::Text: {
      std::string text;
      if (!kArgs.empty()) {
        if (const auto* s = std::any_cast<std::string>(&kArgs[0])) text = *s;
      }
      platform::Console::Log(text + std::to_string(GetWorld().GetClock().LocalNow().ToTicks()));
      Show(m_ProgressBar, false);
      if (m_kTextRoutine != 0) StopRoutine(m_kTextRoutine);
      m_kTextRoutine = 0;
      if (SceneObject* show = m_ShowText.Get()) {
        show->SetActive(true);
        m_kTextRoutine =
            StartRoutine(SetTextAsync(show->GetComponent<platform::Text>(), text), "SetTextAsync");
      }
      break;
    }
    default:
      break;
  }
}

platform::Routine HotupdateUI::SetTextAsync(platform::Ref<platform::Text> kText,
                                            std::string strText) {
  int dots = 0;
  for (;;) {
    if (platform::Text* t = kText.Get())
      t->SetText(strText + std::string(static_cast<std::size_t>(dots), '.'));
    dots = dots + 1 > 3 ? 0 : dots + 1;
    co_await platform::WaitSeconds{0.3f};
  }
}

}  // namespace net
