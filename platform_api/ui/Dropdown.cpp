/*
 * Keeps an option list, a selected index and a caption in step, and builds the open list anew from
 * a template each time it is shown. Set refreshes the caption before it raises the event, so
 * listeners find both up to date; ClearOptions and cloning write the index directly and raise
 * nothing. The toggles of an open list call back into SetValue and then Hide.
 */
#include "platform_api/ui/Dropdown.h"

#include <algorithm>

#include "platform_api/scene/Instantiate.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Text.h"
#include "platform_api/ui/Toggle.h"

namespace platform {

void Dropdown::AddOptions(const std::vector<std::string>& kTexts) {
  for (const std::string& t : kTexts) m_kOptions.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  m_kOptions.clear();
  m_iValue = 0;
  RefreshShownValue();
}

void Dropdown::Set(int i, bool bNotify) {
  const int n = static_cast<int>(m_kOptions.size());
  // With 3 options, 7 becomes 2 and -1 becomes 0; an empty list gives 0, since clamp needs a valid
  // range.
  const int v = n == 0 ? 0 : std::clamp(i, 0, n - 1);
  if (v == m_iValue) {
    // The option at an unchanged index may itself have changed, so the caption is refreshed
    // without an event.
    RefreshShownValue();
    return;
  }
  m_iValue = v;
  RefreshShownValue();
  if (bNotify) m_kChanged.Invoke(v);
}

void Dropdown::RefreshShownValue() {
  const DropdownOption* o = m_iValue >= 0 && m_iValue < static_cast<int>(m_kOptions.size())
                                ? &m_kOptions[m_iValue]
                                : nullptr;
  if (Text* t = m_kCaptionText.Get()) t->SetText(o != nullptr ? o->text : std::string());
  if (Image* img = m_kCaptionImage.Get()) {
    img->SetSprite(o != nullptr ? o->image : nullptr);
    img->SetEnabled(o != nullptr && o->image != nullptr);
  }
}

void Dropdown::Show() {
  RectTransform* tmpl = m_kTemplate.Get();
  if (IsExpanded() || tmpl == nullptr || !IsInteractable()) return;
  SceneObject* list = Instantiate(tmpl->GetObject(), &GetObject(), false);
  if (list == nullptr) return;
  list->SetName("Dropdown List");
  list->SetActive(true);
  m_kList = list;
  // The first toggle found in the copy marks the item to repeat; without one the list is shown as
  // copied.
  Toggle* itemToggle = list->GetComponentInChildren<Toggle>(true);
  if (itemToggle == nullptr) return;
  SceneObject& item = itemToggle->GetObject();
  SceneObject* parent = item.Parent();
  // The listener holds a Ref, not this, so it does nothing when the dropdown is gone by then.
  const Ref<Dropdown> self(this);
  for (int i = 0; i < static_cast<int>(m_kOptions.size()); ++i) {
    SceneObject* copy = Instantiate(item, parent, false);
    if (copy == nullptr) continue;
    copy->SetName("Item " + std::to_string(i) + ": " + m_kOptions[i].text);
    copy->SetActive(true);
    if (Text* t = copy->GetComponentInChildren<Text>(true)) t->SetText(m_kOptions[i].text);
    Toggle* toggle = copy->GetComponent<Toggle>();
    toggle->SetIsOnWithoutNotify(i == m_iValue);
    // Any change of an item's toggle chooses it, the selected one too (clicking it turns it off).
    toggle->OnValueChanged().AddListener([self, i](bool) {
      Dropdown* d = self.Get();
      if (d == nullptr) return;
      d->SetValue(i);
      d->Hide();
    });
  }
  // Hidden last, after serving as the source for the copies.
  item.SetActive(false);
}

void Dropdown::Hide() {
  if (SceneObject* list = m_kList.Get()) list->Destroy();
  // Cleared at once, so IsExpanded turns false without waiting on the destruction.
  m_kList = nullptr;
}

void Dropdown::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsInteractable()) return;
  Show();
}

void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

Component* Dropdown::CloneInto(SceneObject& kTarget, const CloneMap& kMap) const {
  Dropdown* c = CloneAs<Dropdown>(kTarget);
  CopyDropdownTo(*c, kMap);
  return c;
}

// An open list and the value-changed listeners are not copied.
void Dropdown::CopyDropdownTo(Dropdown& c, const CloneMap& kMap) const {
  CopySelectableTo(c, kMap);
  c.m_kOptions = m_kOptions;
  c.m_iValue = m_iValue;
  c.m_kCaptionText = m_kCaptionText.Remapped(kMap);
  c.m_kCaptionImage = m_kCaptionImage.Remapped(kMap);
  c.m_kTemplate = m_kTemplate.Remapped(kMap);
}

}  // namespace platform
