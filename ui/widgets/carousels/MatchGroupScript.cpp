/*
 * Wires each child toggle to togEvent with its child index, and remembers the last bottom choice
 * together with the top toggle that was chosen at that time.
 */
#include "ui/widgets/carousels/MatchGroupScript.h"

#include "platform_api/scene/SceneObject.h"

namespace ui {

// The toggles of a panel made from a template get their components after the panel's, so the
// first listeners wait for the start.
void MatchGroupScript::OnEnable() {
  if (HasStarted()) Listen();
}

void MatchGroupScript::OnStart() { Listen(); }

void MatchGroupScript::Listen() {
  platform::SceneObject& o = GetObject();
  platform::Ref<MatchGroupScript> self(this);
  for (int i = 0; i < o.ChildCount(); ++i) {
    auto* toggle = o.GetChild(i)->GetComponent<platform::Toggle>();
    if (toggle == nullptr) continue;
    toggle->OnValueChanged().AddListener([self, i](bool on) {
      if (MatchGroupScript* m = self.Get(); m != nullptr && on) m->togEvent(i);
    });
  }
}

void MatchGroupScript::togEvent(int i) {
  if (i >= topCount) {
    botIndex = i;
    oldTopIndex = newTopIndex;
    return;
  }
  // The row is cleared before the remembered choice comes back, otherwise that choice would be
  // switched off too. With topCount 3, choosing 1 and then 4 stores 4 under 1; choosing 2 only
  // clears the row, and going back to 1 switches 4 on again. A botIndex of 0 restores nothing.
  if (platform::ToggleGroup* g = botGroup.Get()) g->SetAllTogglesOff();
  newTopIndex = i;
  if (i != oldTopIndex || botIndex <= 0) return;
  platform::SceneObject* bottom = GetObject().GetChild(botIndex);
  if (auto* t = bottom != nullptr ? bottom->GetComponent<platform::Toggle>() : nullptr)
    t->SetIsOn(true);
}

platform::Component* MatchGroupScript::CloneInto(platform::SceneObject& kTarget,
                                                 const platform::CloneMap& kMap) const {
  MatchGroupScript* c = CloneAs<MatchGroupScript>(kTarget);
  c->topCount = topCount;
  c->botGroup = botGroup.Remapped(kMap);
  return c;
}

}  // namespace ui
