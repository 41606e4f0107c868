/*
 * Passes the two turn requests to the animator on the same object as triggers. The animator is
 * looked up at creation and again on a call while none is held; with no animator the request is
 * dropped.
 */
#include "match_view/EnginNodeAnimControl.h"

#include "platform_api/anim/Animator.h"
#include "platform_api/assets/ComponentFactories.h"

namespace matchview {

void EnginNodeAnimControl::OnCreate() { anim = GetObject().GetComponent<platform::Animator>(); }

platform::Animator* EnginNodeAnimControl::Anim() {
  // A template may list the animator after this component.
  if (!anim) anim = GetObject().GetComponent<platform::Animator>();
  return anim.Get();
}

void EnginNodeAnimControl::OnBlowUp() {
  if (platform::Animator* a = Anim()) a->SetTrigger("H2V");
}

void EnginNodeAnimControl::OnShrink() {
  if (platform::Animator* a = Anim()) a->SetTrigger("V2H");
}

void EnginNodeAnimControl::RegisterFactory() {
  platform::ComponentFactories::RegisterType<EnginNodeAnimControl>("EnginNodeAnimControl", nullptr);
}

}  // namespace matchview
