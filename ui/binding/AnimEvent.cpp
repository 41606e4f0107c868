/*
 * Turns animation event names into hiding and callbacks. OnAnimationEvent picks a method by its
 * exact name; the methods share Hide for visibility and Run for the std::function handlers.
 */
#include "ui/binding/AnimEvent.h"

#include "app/log/AppLog.h"
#include "platform_api/scene/SceneObject.h"

namespace ui {
namespace {

// An empty handler is skipped. The local copy keeps the callable alive if it reassigns or clears
// its own field while running.
void Run(const AnimEvent::OnHideHandler& fn) {
  if (!fn) return;
  const AnimEvent::OnHideHandler call = fn;
  call();
}

}  // namespace

void AnimEvent::Hide() {
  platform::SceneObject& self = GetObject();
  if (!hasParent) {
    self.SetActive(false);
    return;
  }
  if (platform::SceneObject* parent = self.Parent()) {
    parent->SetActive(false);
    return;
  }
  app::applog::Warning("AnimEvent: \"" + self.Name() + "\" has no parent to hide; it hides itself");
  self.SetActive(false);
}

// The object is hidden before onHide runs, so the handler already sees the new state.
void AnimEvent::HideThis() {
  Hide();
  Run(onHide);
}

void AnimEvent::JustHide() { Hide(); }

void AnimEvent::NodeAction() {
  nodeFunc.Invoke();
  Run(nodeAction);
}

void AnimEvent::NodeAction2() { Run(nodeAction2); }

// Runs the same handler as HideThis but changes no visibility.
void AnimEvent::AnimEndEvent() { Run(onHide); }

bool AnimEvent::OnAnimationEvent(std::string_view method) {
  if (method == "HideThis") {
    HideThis();
  } else if (method == "JustHide") {
    JustHide();
  } else if (method == "NodeAction") {
    NodeAction();
  } else if (method == "NodeAction2") {
    NodeAction2();
  } else if (method == "AnimEndEvent") {
    AnimEndEvent();
  } else {
    // The match is case-sensitive: "hideThis" ends here and is reported as not handled.
    return false;
  }
  return true;
}

// The three std::function handlers are not assigned here, so the user of a copy sets them on it.
platform::Component* AnimEvent::CloneInto(platform::SceneObject& kTarget,
                                          const platform::CloneMap&) const {
  auto* a = CloneAs<AnimEvent>(kTarget);
  a->hasParent = hasParent;
  a->nodeFunc = nodeFunc;
  a->nodeFunc.RemoveAllListeners();
  return a;
}

bool onAnimOverHide::OnAnimationEvent(std::string_view method) {
  if (method != "HideThis") return false;
  HideThis();
  return true;
}

platform::Component* onAnimOverHide::CloneInto(platform::SceneObject& kTarget,
                                               const platform::CloneMap&) const {
  return CloneAs<onAnimOverHide>(kTarget);
}

}  // namespace ui
