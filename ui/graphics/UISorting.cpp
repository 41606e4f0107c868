/*
 * Spreads UI children over canvas sorting orders and keeps the renderers inside them in step.
 * UISorting numbers its children and stores each number in the child's UISortingRoot, then sends a
 * command that makes the UISortingOrder components read that number again. The roots must be
 * numbered before the command goes out, or the effects would take over old orders. Both receivers
 * register when they start and unregister when destroyed.
 */
#include "ui/graphics/UISorting.h"

#include "app/core/AppFacade.h"
#include "app/core/NotiConst.h"
#include "platform_api/render/Renderers.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/Transform.h"
#include "platform_api/ui/GraphicRaycaster.h"

namespace ui {
namespace {

app::IController& Controller() { return app::AppFacade::Instance().Controller(); }

// The object's canvas, made by adding a raycaster when it has none, sorting on its own.
platform::Canvas* OwnCanvas(platform::SceneObject& o) {
  platform::Canvas* c = o.GetComponent<platform::Canvas>();
  // An existing canvas is used without adding a raycaster, unlike in UISortingRoot::initCanvas,
  // which asks for one on first use either way.
  if (c == nullptr) {
    o.GetOrAddComponent<platform::GraphicRaycaster>();
    c = o.GetComponent<platform::Canvas>();
  }
  if (c != nullptr) c->overrideSorting = true;
  return c;
}

}  // namespace

// ---------------------------------------------------------------- UISortingRoot

void UISortingRoot::SetOrder(int iOrder) {
  // Stored even if no canvas can be had, since UISortingOrder reads this field and not the canvas.
  sortingOrder = iOrder;
  initCanvas();
  if (platform::Canvas* c = cvsSelf.Get()) c->sortingOrder = iOrder;
}

void UISortingRoot::initCanvas() {
  if (!cvsSelf) {
    GetObject().GetOrAddComponent<platform::GraphicRaycaster>();
    cvsSelf = GetObject().GetComponent<platform::Canvas>();
  }
  if (platform::Canvas* c = cvsSelf.Get()) c->overrideSorting = true;
}

platform::Component* UISortingRoot::CloneInto(platform::SceneObject& kTarget,
                                              const platform::CloneMap&) const {
  // The canvas reference is not copied, so the clone finds or makes the canvas on its own object.
  auto* c = CloneAs<UISortingRoot>(kTarget);
  c->sortingOrder = sortingOrder;
  return c;
}

// ---------------------------------------------------------------- UISorting

void UISorting::ReSort() {
  platform::SceneObject& node = GetObject();
  for (int i = 0; i < node.ChildCount(); ++i) {
    platform::SceneObject* child = node.GetChild(i);
    platform::Transform& t = child->GetTransform();
    const platform::Vector3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, p.y, -10.0f * static_cast<float>(i)});
    // Steps of ten leave room for effects between neighbours: child 3 gets order 30, an effect in
    // it with orderPlus 2 gets 32, and child 4 starts at 40. An orderPlus of 10 or more would
    // reach the next child's range.
    child->GetOrAddComponent<UISortingRoot>()->SetOrder(10 * i);
  }
}

void UISorting::OnMessage(app::IMessage&) {
  // The message is not inspected, because this receiver registers for a single command. The
  // command sent afterwards is a different one, so it does not come back here.
  ReSort();
  app::AppFacade::Instance().SendCommand(app::NotiConst::RESORTING_UIEFFECT);
}

void UISorting::OnEnable() {
  ReSort();
  app::AppFacade::Instance().SendCommand(app::NotiConst::RESORTING_UIEFFECT);
}

void UISorting::OnStart() {
  Controller().RegisterCommands(*this, {app::NotiConst::RESORTING_UI});
  m_bRegistered = true;
}

void UISorting::OnDestroy() {
  // An object destroyed before it started has registered nothing, hence the flag.
  if (m_bRegistered) Controller().RemoveCommands(*this, {app::NotiConst::RESORTING_UI});
  ExpireReceiverHandle();
}

// ---------------------------------------------------------------- UISortingOrder

void UISortingOrder::refreshOrder() {
  // The root found is kept, and later refreshes use it without searching again. Without a root the
  // orders stay untouched and the next refresh searches anew, which covers an effect enabled
  // before its window was numbered.
  if (!sortingRoot) sortingRoot = GetObject().GetComponentInParent<UISortingRoot>();
  UISortingRoot* root = sortingRoot.Get();
  if (root == nullptr) return;
  const int order = root->sortingOrder + orderPlus;
  for (platform::Renderer* r : GetObject().GetComponentsInChildren<platform::Renderer>(true))
    r->sortingOrder = order;
  if (createCanvas) {
    if (platform::Canvas* c = OwnCanvas(GetObject())) c->sortingOrder = order;
  }
}

void UISortingOrder::OnMessage(app::IMessage&) { refreshOrder(); }

void UISortingOrder::OnEnable() { refreshOrder(); }

void UISortingOrder::OnStart() {
  // Catches up with a numbering that happened before this component listens for the command.
  refreshOrder();
  Controller().RegisterCommands(*this, {app::NotiConst::RESORTING_UIEFFECT});
  m_bRegistered = true;
}

void UISortingOrder::OnDestroy() {
  if (m_bRegistered) Controller().RemoveCommands(*this, {app::NotiConst::RESORTING_UIEFFECT});
  ExpireReceiverHandle();
}

void UISortingOrder::CopyOrderTo(UISortingOrder& c) const {
  c.orderPlus = orderPlus;
  c.createCanvas = createCanvas;
  // Runs last and dispatches on the clone's type, so a subclass's fixed values win over the copied
  // ones. The sortingRoot is left out, so the clone looks up the window it is placed in.
  c.ApplyForcedValues();
}

platform::Component* UISortingOrder::CloneInto(platform::SceneObject& kTarget,
                                               const platform::CloneMap&) const {
  auto* c = CloneAs<UISortingOrder>(kTarget);
  CopyOrderTo(*c);
  return c;
}

platform::Component* UIEffectOrder::CloneInto(platform::SceneObject& kTarget,
                                              const platform::CloneMap&) const {
  auto* c = CloneAs<UIEffectOrder>(kTarget);
  CopyOrderTo(*c);
  return c;
}

platform::Component* UICoverEffectOrder::CloneInto(platform::SceneObject& kTarget,
                                                   const platform::CloneMap&) const {
  auto* c = CloneAs<UICoverEffectOrder>(kTarget);
  CopyOrderTo(*c);
  return c;
}

}  // namespace ui
