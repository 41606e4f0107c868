/*
 * Runs the wheel's spin on a tween animation and passes the animation's start and complete events
 * on to the two shown objects and the callbacks.
 */
#include "ui/widgets/carousels/Turntable.h"

namespace ui {

void Turntable::Wire() {
  platform::TweenAnimation* a = animation.Get();
  // Both OnStart and restartTurn come here, so a spin before OnStart is heard too. Without the
  // check a second call would make the start and complete events run twice.
  if (a == nullptr || m_kWired.Get() == a) return;
  m_kWired = a;
  platform::Ref<Turntable> self(this);
  a->onStart.AddListener([self] {
    if (Turntable* t = self.Get()) t->onStartEvent();
  });
  a->onComplete.AddListener([self] {
    if (Turntable* t = self.Get()) t->onCompleteEvent();
  });
}

void Turntable::OnStart() { Wire(); }

void Turntable::restartTurn(float value) {
  platform::TweenAnimation* a = animation.Get();
  if (a == nullptr) return;
  Wire();
  a->endValueV3 = {0, 0, -value};
  a->Kill();
  a->CreateTween();
  a->Restart();
}

void Turntable::onStartEvent() {
  if (platform::SceneObject* o = touch.Get()) o->SetActive(true);
  if (platform::SceneObject* o = light.Get()) o->SetActive(true);
  if (onTurnStart) onTurnStart();
}

void Turntable::onCompleteEvent() {
  // Hiding comes before the callback, so a callback that spins the wheel again does not have its
  // objects switched off afterwards.
  if (platform::SceneObject* o = touch.Get()) o->SetActive(false);
  if (platform::SceneObject* o = light.Get()) o->SetActive(false);
  if (onTurnComplete) onTurnComplete();
}

// Neither the callbacks nor the wired mark are copied; the clone wires its own remapped animation
// on its start or first spin.
platform::Component* Turntable::CloneInto(platform::SceneObject& kTarget,
                                          const platform::CloneMap& kMap) const {
  Turntable* c = CloneAs<Turntable>(kTarget);
  c->animation = animation.Remapped(kMap);
  c->touch = kMap.Map(touch.Get());
  c->light = kMap.Map(light.Get());
  return c;
}

}  // namespace ui
