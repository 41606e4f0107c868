/*
 * Hides a banner's children on enable, then reveals them from a routine that handles one child per
 * run and starts itself again under the same name, with childIndex carrying the position from run
 * to run.
 */
#include "ui/widgets/carousels/RecruitBannerAnim.h"

#include "platform_api/scene/SceneObject.h"

namespace ui {

void RecruitBannerAnim::OnEnable() {
  platform::SceneObject& o = GetObject();
  for (int i = 0; i < o.ChildCount(); ++i) o.GetChild(i)->SetActive(false);
  if (o.ChildCount() == 0) return;
  childIndex = 0;
  StartRoutine(GradatimShowChild(this), kRoutine);
}

void RecruitBannerAnim::OnDisable() { StopRoutine(kRoutine); }

platform::Routine RecruitBannerAnim::GradatimShowChild(RecruitBannerAnim* self) {
  co_await platform::WaitSeconds{kStep};
  platform::SceneObject& o = self->GetObject();
  // The count is read anew at each step. After the last child one more wait passes before the
  // component disables itself; enabling it again replays the reveal.
  if (self->childIndex < o.ChildCount()) {
    o.GetChild(self->childIndex)->SetActive(true);
    ++self->childIndex;
    self->StartRoutine(GradatimShowChild(self), kRoutine);
  } else {
    self->SetEnabled(false);
  }
}

platform::Component* RecruitBannerAnim::CloneInto(platform::SceneObject& kTarget,
                                                  const platform::CloneMap&) const {
  return CloneAs<RecruitBannerAnim>(kTarget);
}

}  // namespace ui
