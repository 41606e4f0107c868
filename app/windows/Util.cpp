/*
 * Opens the shared two-button popup by sending a CREATE_WINDOW request whose Callback fills in the
 * texts and click handlers. Nothing is wired until the window host hands the created object to
 * that Callback. Children are looked up by path, and a missing node or component is skipped, so a
 * template that lacks one still opens.
 */
#include "app/windows/Util.h"

#include "app/core/AppFacade.h"
#include "app/core/NotiConst.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/Text.h"

namespace app {
namespace {

void SetText(platform::SceneObject* node, const std::string& strText) {
  if (node == nullptr) return;
  if (platform::Text* text = node->GetComponent<platform::Text>()) text->SetText(strText);
}

void Rewire(platform::SceneObject& pop, const char* path,
            const CreateWndData::CallbackDelegate& fn) {
  platform::SceneObject* node = pop.Find(path);
  platform::Button* button = node != nullptr ? node->GetComponent<platform::Button>() : nullptr;
  if (button == nullptr) return;
  // Cleared before fn is tested, so a button without a function does nothing when clicked.
  button->OnClick().RemoveAllListeners();
  if (!fn) return;
  // The listener keeps a Ref, not the pointer, because the popup may be gone by the time fn runs.
  platform::Ref<platform::SceneObject> popup(&pop);
  button->OnClick().AddListener([fn, popup] { fn(popup.Get()); });
}

}  // namespace

void Util::CreateNormalPop(const std::string& wndName, const std::string& content,
                           const std::string& leftText, const std::string& rightText,
                           CreateWndData::CallbackDelegate leftFunc,
                           CreateWndData::CallbackDelegate rightFunc,
                           CreateWndData::CallbackDelegate closeFucn,
                           CreateWndData::CallbackDelegate bgFucn) {
  auto data = std::make_shared<CreateWndData>();
  data->WndName = wndName;
  data->Type = WindowType::Window;
  data->Async = false;
  data->TemplateName = kNormalPopTemplate;
  // Captures by value: the request may be handled after the caller's strings have gone.
  data->Callback = [=](platform::SceneObject* pop) {
    if (pop == nullptr) return;
    SetText(pop->Find("normalpop/Text"), content);
    if (platform::SceneObject* left = pop->Find("normalpop/bottom/cancleBtn"))
      SetText(left->Find("Text"), leftText);
    if (platform::SceneObject* right = pop->Find("normalpop/bottom/firmBtn"))
      SetText(right->Find("Text"), rightText);
    Rewire(*pop, "normalpop/bottom/cancleBtn", leftFunc);
    Rewire(*pop, "Panel", bgFucn);
    Rewire(*pop, "normalpop/closeBtn", closeFucn);
    Rewire(*pop, "normalpop/bottom/firmBtn", rightFunc);
  };
  // Sent as a std::shared_ptr<CreateWndData>, one of the exact types MessageBodyAs accepts.
  AppFacade::Instance().SendCommand(NotiConst::CREATE_WINDOW, data);
}

}  // namespace app
