// Shows the children of a banner one after another, one every 0.04 seconds, once enabled; when all
// are shown the component disables itself.
#pragma once

#include "platform_api/routine/Routine.h"
#include "platform_api/scene/Component.h"

namespace ui {

class RecruitBannerAnim : public platform::Component {
 public:
  static constexpr float kStep = 0.04f;
  static constexpr const char* kRoutine = "GradatimShowChild";

  int childIndex = 0;  // the next child to show

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static platform::Routine GradatimShowChild(RecruitBannerAnim* self);
};

}  // namespace ui
