// Turns the match view between landscape and portrait through two animator triggers.
#pragma once

#include "platform_api/core/Object.h"
#include "platform_api/scene/Component.h"

namespace platform {
class Animator;
}

namespace matchview {

class EnginNodeAnimControl : public platform::Component {
 public:
  void OnBlowUp();  // trigger "H2V": landscape to portrait
  void OnShrink();  // trigger "V2H": portrait to landscape

  static void RegisterFactory();

 protected:
  void OnCreate() override;

 private:
  platform::Animator* Anim();

  platform::Ref<platform::Animator> anim;
};

}  // namespace matchview
