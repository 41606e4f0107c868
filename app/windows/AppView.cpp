/*
 * Takes window messages and turns them into creating, filling and destroying scene objects.
 * OnCreate registers the message names and looks up the attach nodes; OnMessage then picks a
 * handler by name and reads its data from the message body. New windows go to the parent given in
 * the data or to one of the stored nodes, and are handed to the data's Process step.
 */
#include "app/windows/AppView.h"

#include "app/core/AppFacade.h"
#include "app/core/NotiConst.h"
#include "app/debug/FPS.h"
#include "app/text/ObjectText.h"
#include "app/windows/CreateWndData.h"
#include "platform_api/log/Console.h"
#include "platform_api/scene/World.h"

namespace app {
namespace {

constexpr const char* kAttachName = "UIAttach";

bool EndsWith(const std::string& s, const std::string& tail) {
  // The size test comes first because the unsigned subtraction would wrap for a shorter string and
  // make compare throw.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Deferred destroy of every child, the last one first.
void DestroyChildren(platform::SceneObject* node) {
  if (node == nullptr) return;
  // Counting down keeps the remaining indices valid even if a child leaves the list.
  for (int i = node->ChildCount() - 1; i >= 0; --i) node->GetChild(i)->Destroy();
}

// Takes the pointer by value, so the coroutine frame keeps the data alive across pauses.
platform::Routine CreateWindowAsync(std::shared_ptr<CreateWndData> data) {
  // Named, not a temporary in the co_await expression (g++ 12 destroys such temporaries twice).
  CreateWndData::CallbackDelegate action = [data](platform::SceneObject* obj) {
    data->Process(obj);
  };
  platform::Routine create = data->CreateObjectAsync(std::move(action));
  co_await std::move(create);
}

}  // namespace

AppView::AppView() {
  m_kMsgList = {NotiConst::REMOVE_UIATTACH, NotiConst::CREATE_ROOT_WINDOW, NotiConst::CREATE_WINDOW,
                NotiConst::DESTROY_WINDOW, NotiConst::GET_WINDOW_TEMPLATE};
}

void AppView::OnCreate() {
  // Removing first keeps a repeated OnCreate from registering the same names twice.
  RemoveMessages(*this, m_kMsgList);
  RegisterMessages(*this, m_kMsgList);
  Init();
}

void AppView::OnDestroy() {
  RemoveMessages(*this, m_kMsgList);
  ExpireReceiverHandle();
}

void AppView::Init() {
  platform::SceneObject* root = AppFacade::Instance().AppGameMgr();
  m_kCanvasRoot = root != nullptr ? root->Find(kCanvasRootPath) : nullptr;
  m_kUIAttach = root != nullptr ? root->Find(kAttachPath) : nullptr;
  m_kUIAttachPerspective = root != nullptr ? root->Find(kPerspectiveAttachPath) : nullptr;
}

void AppView::OnMessage(IMessage& message) {
  const std::string& name = message.Name();
  if (name.empty()) return;
  if (name == NotiConst::REMOVE_UIATTACH) {
    RemoveUIAttach();
  } else if (name == NotiConst::CREATE_ROOT_WINDOW) {
    if (std::shared_ptr<CreateWndData> data = MessageBodyAs<CreateWndData>(message.Body()))
      CreateLoadingWindow(*data);
  } else if (name == NotiConst::CREATE_WINDOW) {
    if (std::shared_ptr<CreateWndData> data = MessageBodyAs<CreateWndData>(message.Body()))
      CreateWindow(data);
  } else if (name == NotiConst::DESTROY_WINDOW) {
    std::shared_ptr<DestroyWndData> data = MessageBodyAs<DestroyWndData>(message.Body());
    platform::SceneObject* obj = data ? data->Object.Get() : nullptr;
    if (obj == nullptr) return;
    // Read before Destroy, while the parent link is still there. Comparing the name covers both
    // the plain and the perspective attach node.
    const bool bUnderAttach = obj->Parent() != nullptr && obj->Parent()->Name() == kAttachName;
    obj->Destroy();
    data->Object = nullptr;
    if (bUnderAttach) AppFacade::Instance().SendCommand(NotiConst::RESORTING_UI);
  } else if (name == NotiConst::GET_WINDOW_TEMPLATE) {
    if (std::shared_ptr<CreateWndData> data = MessageBodyAs<CreateWndData>(message.Body()))
      GetWindowPrefab(*data);
  }
}

void AppView::RemoveUIAttach() {
  // The perspective node is cleared only together with the plain one.
  if (m_kUIAttach.Get() == nullptr) return;
  DestroyChildren(m_kUIAttach.Get());
  DestroyChildren(m_kUIAttachPerspective.Get());
}

void AppView::CreateLoadingWindow(CreateWndData& data) {
  // Replaces any parent the caller set. Below the canvas root the window is out of reach of
  // RemoveUIAttach, which a running transition triggers.
  data.Parent = m_kCanvasRoot;
  data.Process(data.CreateObject());
}

void AppView::CreateWindow(const std::shared_ptr<CreateWndData>& data) {
  // A parent set by the caller wins; CreateInPerspectiveRoot counts only when there is none.
  if (!data->Parent)
    data->Parent = data->CreateInPerspectiveRoot ? m_kUIAttachPerspective : m_kUIAttach;
  if (data->Async) {
    // The asynchronous path returns here, so it is neither timed nor logged below.
    StartRoutine(CreateWindowAsync(data));
    return;
  }
  const platform::Clock& clock = GetWorld().GetClock();
  const std::int64_t start = clock.MonotonicTicks();
  if (platform::SceneObject* obj = data->CreateObject()) {
    data->Process(obj);
  } else {
    platform::Console::LogError("cannot create " + data->TemplateName);
  }
  const std::int64_t end = clock.MonotonicTicks();
  if (EndsWith(data->TemplateName, "View") || EndsWith(data->TemplateName, "Pop")) {
    // Subtracted as 64-bit integers before the cast, since a float would lose the low digits of
    // large tick counts. 2,500,000 ticks give 0.25.
    const float seconds = static_cast<float>(end - start) / 10000000.0f;
    FPS::viewMsg = "创建" + data->TemplateName + "耗时：" + NumberText(seconds);
  }
}

void AppView::GetWindowPrefab(CreateWndData& data) {
  // The default here is the plain attach node, whatever CreateInPerspectiveRoot says.
  if (!data.Parent) data.Parent = m_kUIAttach;
  // From the set the caller named in TemplateGroup; nothing is loaded.
  if (platform::SceneObject* copy = data.GetTemplate(data.TemplateName)) data.Process(copy);
}

}  // namespace app
