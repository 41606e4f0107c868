#include "network/hotupdate/HotupdateUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "app/config/AppConst.h"
#include "app/log/AppLog.h"
#include "network/platform/PlatformHelper.h"
#include "platform_api/files/Prefs.h"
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

// Replaces the run-time click listeners of the button at `path` ("": root itself) with `fn`.
void OnClick(SceneObject* root, const char* path, std::function<void()> fn) {
  SceneObject* o = root == nullptr ? nullptr : (*path == '\0' ? root : root->Find(path));
  platform::Button* b = o != nullptr ? o->GetComponent<platform::Button>() : nullptr;
  if (b == nullptr) return;
  b->OnClick().RemoveAllListeners();
  b->OnClick().AddListener(std::move(fn));
}

void Show(const platform::Ref<SceneObject>& o, bool bShow) {
  if (SceneObject* p = o.Get()) p->SetActive(bShow);
}

void QuitGame() { PlatformHelper::quitGame(); }

// An argument read through its text form.
float ArgFloat(const std::any& a) {
  if (const float* f = std::any_cast<float>(&a)) return *f;
  if (const double* d = std::any_cast<double>(&a)) return static_cast<float>(*d);
  if (const int* i = std::any_cast<int>(&a)) return static_cast<float>(*i);
  if (const long long* l = std::any_cast<long long>(&a)) return static_cast<float>(*l);
  if (const long* l = std::any_cast<long>(&a)) return static_cast<float>(*l);
  if (const std::string* s = std::any_cast<std::string>(&a))
    return std::strtof(s->c_str(), nullptr);
  return 0.0f;
}

template <class T>
T* ComponentAt(SceneObject& root, const char* path) {
  SceneObject* o = root.Find(path);
  return o != nullptr ? o->GetComponent<T>() : nullptr;
}

SceneObject* Add(SceneObject& parent, const char* name, bool bText = false) {
  SceneObject* o = parent.GetWorld().CreateObject(name, &parent);
  if (!bText) return o;
  // A line across most of the screen, centred, so status and dialog texts do not wrap early.
  auto* text = o->AddComponent<platform::Text>();
  text->SetAlignment(platform::TextAlign::MiddleCenter);
  o->GetOrAddComponent<platform::RectTransform>()->SetSizeDelta({900, 100});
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
  SceneObject* bar = Add(kScreen, "ProgressBar");
  bar->AddComponent<platform::Slider>();
  Add(*bar, "Label", true);
  Add(*bar, "TipsL", true);
  Add(*bar, "TipsR", true);
  Add(kScreen, "ShowText", true);
  SceneObject* down = Add(kScreen, "ServerDown");
  Add(*down, "Tip", true);
  AddButton(*down, "Button", 0, -200, true);
  down->SetActive(false);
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
  m_ProgressBarSlider = ComponentAt<platform::Slider>(self, "ProgressBar");
  m_ProgressBarLbl = ComponentAt<platform::Text>(self, "ProgressBar/Label");
  m_TipsL = ComponentAt<platform::Text>(self, "ProgressBar/TipsL");
  m_TipsR = ComponentAt<platform::Text>(self, "ProgressBar/TipsR");
  m_ShowText = self.Find("ShowText");
  m_Dialog = self.Find("Dialog");
  m_Button = self.Find("Dialog/Button");
  m_ServerDown = self.Find("ServerDown");
  m_ServerDownTip = ComponentAt<platform::Text>(self, "ServerDown/Tip");
  m_ServerDownBtn = self.Find("ServerDown/Button");
  m_Dialog2 = self.Find("Dialog2");
  m_Dialog3 = self.Find("Dialog3");
  m_strSupportGroup = app::AppConst::SupportGroup();
}

void HotupdateUI::OnEnable() {
  Show(m_Dialog, false);
  Show(m_ServerDown, false);
  platform::Ref<HotupdateUI> self(this);
  // The dialog hides before its action runs, so an action that raises a new dialog keeps it.
  OnClick(m_Button.Get(), "", [self] {
    HotupdateUI* ui = self.Get();
    if (ui == nullptr) return;
    Show(ui->m_Dialog, false);
    if (std::function<void()> action = ui->m_Callback) action();
  });
  OnClick(m_ServerDownBtn.Get(), "", [self] {
    if (HotupdateUI* ui = self.Get()) Show(ui->m_ServerDown, false);
    QuitGame();
  });
}

void HotupdateUI::OnStart() { AutoLogin(); }

void HotupdateUI::OnDestroy() {
  if (m_kTipRoutine != 0) StopRoutine(m_kTipRoutine);
  if (m_kTextRoutine != 0) StopRoutine(m_kTextRoutine);
  m_kTipRoutine = m_kTextRoutine = 0;
}

void HotupdateUI::AutoLogin() {
  platform::Prefs& prefs = GetWorld().GetPrefs();
  if (!prefs.HasKey("reBeginTime")) return;
  const nlohmann::json j = nlohmann::json::parse(prefs.GetString("reBeginTime"), nullptr, false);
  if (!j.is_object()) return;
  auto it = j.find("value");
  if (it == j.end() || !it->is_number_integer()) return;
  const std::int64_t value = it->get<std::int64_t>();
  const std::int64_t now = GetWorld().GetClock().UnixSeconds();
  if (now - value < 100) {
    prefs.SetString("isAutoLogin", R"({"value":true})");
    prefs.SetString("reBeginTime", R"({"value":100})");
  } else {
    prefs.SetString("isAutoLogin", R"({"value":false})");
  }
}

void HotupdateUI::SetServerDown(const std::string& strDesc) {
  Show(m_ServerDown, true);
  if (platform::Text* t = m_ServerDownTip.Get()) t->SetText(strDesc);
}

void HotupdateUI::SetProgress(float fProgress) {
  if (platform::Slider* bar = m_ProgressBarSlider.Get()) bar->SetValue(fProgress);
  if (platform::Text* label = m_ProgressBarLbl.Get()) {
    const double percent = static_cast<double>(fProgress) * 100.0;
    const double kept = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 100.0);
    label->SetText(std::to_string(static_cast<int>(kept)));
  }
}

std::string HotupdateUI::FormatN1(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-∞" : "∞");
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.1f", value);
  std::string s = buf;
  const bool negative = s[0] == '-';
  if (negative) s.erase(0, 1);
  if (s == "0.0") return "0.0";  // no negative zero
  const std::size_t dot = s.find('.');
  std::string grouped;
  for (std::size_t i = 0; i < dot; ++i) {
    if (i > 0 && (dot - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(s[i]);
  }
  return (negative ? "-" : "") + grouped + s.substr(dot);
}

std::string HotupdateUI::convertSize(float size) {
  if (size >= 1000.0f) return FormatN1(size / 1000.0f) + "G";
  if (size >= 1.0f) return FormatN1(size) + "M";
  if (static_cast<double>(size) >= 0.001) return FormatN1(size * 1000.0f) + "K";
  return FormatN1(size * 1000000.0f) + "B";
}

void HotupdateUI::StopTipAnimation() {
  if (m_kTipRoutine != 0) StopRoutine(m_kTipRoutine);
  m_kTipRoutine = 0;
}

void HotupdateUI::Progress(const std::vector<std::any>& kArgs) {
  Show(m_ProgressBar, true);
  Show(m_ShowText, false);
  if (kArgs.size() < 4) return;
  const float total = ArgFloat(kArgs[0]);
  const float done = ArgFloat(kArgs[1]);
  const float divisor = ArgFloat(kArgs[2]);
  const float window = ArgFloat(kArgs[3]);
  std::string right = convertSize(done) + "/" + convertSize(total);
  if (divisor > 0.0f) right += "  " + convertSize(window / divisor) + "/S";
  StopTipAnimation();
  if (platform::Text* t = m_TipsL.Get()) t->SetText("更新中：");
  if (platform::Text* t = m_TipsR.Get()) t->SetText(right);
  SetProgress(total > 0.0f ? done / total : 0.0f);
}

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
  app::applog::Info(kStateLogPrefix + StateName(eState));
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
    case HotupdateState::Server_Check:
    case HotupdateState::Download_Version:
      StopTipAnimation();
      if (m_TipsL.Get() != nullptr)
        m_kTipRoutine = StartRoutine(SetTextAsync(m_TipsL, "更新检查中"), "SetTextAsync");
      if (platform::Text* t = m_TipsR.Get()) t->SetText("");
      break;
    case HotupdateState::Version_Miss: {
      const std::string body = "检测更新失败，请退出游戏稍后重试，或联系游戏客服人员";
      Dialog("", &body, "确 定");
      break;
    }
    case HotupdateState::Download_DiffFile: {
      const std::string size = convertSize(kArgs.empty() ? 0.0f : ArgFloat(kArgs[0]));
      const std::string body =
          "本次更新共需下载<color=#20e700>" + size + "</color>资源，建议您在 WIFI 环境下下载。";
      Dialog("发现更新", &body, "确 定");
      break;
    }
    case HotupdateState::DiffFile_Miss:
    case HotupdateState::Asset_Miss: {
      const std::string body = "更新内容出现问题，是否重新下载？";
      Dialog("", &body, "确 定");
      break;
    }
    case HotupdateState::Download_Asset:
      Progress(kArgs);
      break;
    case HotupdateState::Download_End:
      Show(m_ProgressBar, true);
      Show(m_ShowText, false);
      StopTipAnimation();
      if (platform::Text* t = m_TipsL.Get()) t->SetText("更新完成");
      if (platform::Text* t = m_TipsR.Get()) t->SetText("");
      SetProgress(1.0f);
      break;
    case HotupdateState::FullUpdateFromChannel: {
      const std::string body = "当前版本需要到渠道进行新版本下载，是否前往进行下载?";
      Dialog("", &body, "前 往");
      break;
    }
    case HotupdateState::Network_Error: {
      const std::string body = "当前网络异常，请稍后重试";
      Dialog("", &body, "确 定");
      break;
    }
    case HotupdateState::FullUpdateIOS: {
      const std::string body = "当前客户端版本过低，\n请前往AppStore下载最新版本";
      Dialog("", &body, "前 往");
      break;
    }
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
      app::applog::Info(text + std::to_string(GetWorld().GetClock().LocalNow().ToTicks()));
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
    default:  // Updating, Download_ObbExpand, Default and values outside the enumeration
      Dialog("", nullptr, "确 定");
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
    co_await platform::WaitSeconds{setTextAsyncWaitTime};
  }
}

}  // namespace net
