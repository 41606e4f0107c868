// Receivers of animation events (named calls from the object's clips).
//   AnimEvent:      HideThis (hide the parent when hasParent, else the own object; then onHide),
//                   JustHide (the same hiding), NodeAction (nodeFunc's template listeners, then
//                   nodeAction), NodeAction2 (nodeAction2), AnimEndEvent (onHide)
//   onAnimOverHide: HideThis hides its own object
// With hasParent on an object without parent the own object is hidden and a warning logged.
// Templates: {"type": "AnimEvent", "hasParent": true, "nodeFunc": [calls]}.
#pragma once

#include <functional>
#include <string_view>

#include "platform_api/anim/AnimationEvents.h"
#include "platform_api/scene/Component.h"
#include "platform_api/ui/UIEvent.h"

namespace ui {

class AnimEvent : public platform::Component, public platform::IAnimationEventReceiver {
 public:
  using OnHideHandler = std::function<void()>;

  OnHideHandler onHide;
  OnHideHandler nodeAction;
  OnHideHandler nodeAction2;
  platform::UIEvent<> nodeFunc;
  bool hasParent = true;

  void HideThis();
  void JustHide();
  void NodeAction();
  void NodeAction2();
  void AnimEndEvent();

  bool OnAnimationEvent(std::string_view method) override;
  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;

 private:
  void Hide();
};

// The class name is the one the clips and templates use.
class onAnimOverHide : public platform::Component, public platform::IAnimationEventReceiver {
 public:
  void HideThis() { GetObject().SetActive(false); }
  bool OnAnimationEvent(std::string_view method) override;
  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;
};

}  // namespace ui
