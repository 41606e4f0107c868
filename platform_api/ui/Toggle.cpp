/*
 * Keeps a toggle's value, its check graphic and its group in step. Changes go through Set, which
 * asks the group whether the toggle may go off and has it switch the others off. The group writes
 * to those others directly, without going back through Set. A toggle is registered with its group
 * while active and leaves it when disabled.
 */
#include "platform_api/ui/Toggle.h"

#include <algorithm>

#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/Graphic.h"

namespace platform {

// Leaves the old group before joining the new one. An inactive toggle only stores the link;
// OnEnable registers it later.
void Toggle::SetGroup(ToggleGroup* pGroup) {
  if (ToggleGroup* old = m_kGroup.Get(); old != nullptr && old != pGroup)
    old->UnregisterToggle(*this);
  m_kGroup.Set(pGroup);
  if (pGroup != nullptr && IsActiveAndEnabled()) {
    pGroup->RegisterToggle(*this);
    if (m_bIsOn) pGroup->NotifyToggleOn(*this);
  }
}

void Toggle::SetCheckGraphic(Graphic* p) {
  m_kGraphic.Set(p);
  ShowCheck();
}

void Toggle::ShowCheck() {
  if (Graphic* g = m_kGraphic.Get()) {
    Color t = g->Tint();
    t.a = m_bIsOn ? 1.0f : 0.0f;
    g->SetTint(t);
  }
}

void Toggle::Set(bool b, bool bNotify) {
  if (b == m_bIsOn) return;
  ToggleGroup* group = m_kGroup.Get();
  // Stored before the group is asked, so AnyTogglesOn no longer counts this toggle when it is
  // going off. If no other is on and the group forbids that, the value is put back and no event is
  // raised.
  m_bIsOn = b;
  if (group != nullptr && IsActiveAndEnabled()) {
    // A template links the group after the toggle was enabled: it joins when it first changes.
    group->RegisterToggle(*this);
    if (m_bIsOn || (!group->AnyTogglesOn() && !group->allowSwitchOff)) {
      const bool refused = !b;  // the last one on cannot switch off: nothing changes
      m_bIsOn = true;
      if (refused) {
        ShowCheck();
        return;
      }
      group->NotifyToggleOn(*this, bNotify);
    }
  }
  ShowCheck();
  if (bNotify) m_kChanged.Invoke(m_bIsOn);
}

void Toggle::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsInteractable()) return;
  SetIsOn(!m_bIsOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = m_kGroup.Get()) {
    g->RegisterToggle(*this);
    if (m_bIsOn) g->NotifyToggleOn(*this, true);
  }
  ShowCheck();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = m_kGroup.Get()) g->UnregisterToggle(*this);
  Selectable::OnDisable();
}

Component* Toggle::CloneInto(SceneObject& kTarget, const CloneMap& kMap) const {
  Toggle* c = CloneAs<Toggle>(kTarget);
  CopySelectableTo(*c, kMap);
  c->m_bIsOn = m_bIsOn;
  c->m_kGroup = m_kGroup.Remapped(kMap);
  c->m_kGraphic = m_kGraphic.Remapped(kMap);
  if (ToggleGroup* g = c->m_kGroup.Get(); g != nullptr && c->IsActiveAndEnabled()) {
    // Registering twice does no harm, since RegisterToggle ignores a toggle it already holds.
    g->RegisterToggle(*c);
    if (c->m_bIsOn) g->NotifyToggleOn(*c, false);
  }
  c->ShowCheck();
  return c;
}

void ToggleGroup::RegisterToggle(Toggle& kToggle) {
  for (const Ref<Toggle>& r : m_kToggles) {
    if (r.Get() == &kToggle) return;
  }
  m_kToggles.emplace_back(&kToggle);
}

void ToggleGroup::UnregisterToggle(Toggle& kToggle) {
  // Entries whose toggle no longer exists are dropped in the same pass.
  std::erase_if(m_kToggles,
                [&](const Ref<Toggle>& r) { return r.Get() == nullptr || r.Get() == &kToggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& r : m_kToggles) {
    if (Toggle* t = r.Get()) out.push_back(t);
  }
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& kToggle, bool bNotify) {
  for (Toggle* t : Toggles()) {
    if (t == &kToggle || !t->IsOn()) continue;
    t->m_bIsOn = false;
    t->ShowCheck();
    if (bNotify) t->m_kChanged.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : Toggles()) {
    if (t->IsOn()) return true;
  }
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Toggles()) {
    if (t->IsOn()) out.push_back(t);
  }
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool bNotify) {
  const bool old = allowSwitchOff;
  // Without this, Set would refuse to switch off the last toggle that is on. The group's own
  // setting is put back after the loop.
  allowSwitchOff = true;
  for (Toggle* t : Toggles()) t->Set(false, bNotify);
  allowSwitchOff = old;
}

}  // namespace platform
