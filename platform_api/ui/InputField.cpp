/*
 * Keeps an editable string and mirrors it into a label and a placeholder. Setters and typed input
 * meet in Set, which trims to the limit, stores the result, refreshes the visuals and only then
 * raises the value-changed event. A focus flag gates the per-frame input handling, and ending the
 * edit clears that flag and raises the end-of-edit event.
 */
#include "platform_api/ui/InputField.h"

#include <vector>

#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/World.h"
#include "platform_api/text/Utf.h"
#include "platform_api/ui/Graphic.h"
#include "platform_api/ui/Text.h"

namespace platform {

std::string InputField::Limited(const std::string& s) const {
  std::vector<char32_t> cps = utf::Decode(s);
  std::vector<char32_t> kept;
  std::size_t units = 0;
  for (char32_t cp : cps) {
    // Stops at the first code point that does not fit, so a surrogate pair is never split: limit 3
    // with two letters and a two-unit emoji keeps the letters.
    if (m_iLimit > 0 && units + utf::Units(cp) > static_cast<std::size_t>(m_iLimit)) break;
    units += utf::Units(cp);
    kept.push_back(cp);
  }
  return utf::Encode(kept);
}

void InputField::Set(const std::string& s, bool bNotify) {
  const std::string v = Limited(s);
  // Compared after trimming, so typing into a full field raises no event.
  if (v == m_strText) return;
  m_strText = v;
  UpdateLabel();
  if (bNotify) m_kChanged.Invoke(m_strText);
}

void InputField::SetCharacterLimit(int n) {
  m_iLimit = n < 0 ? 0 : n;
  Set(m_strText, true);
}

void InputField::SetTextComponent(Text* p) {
  m_kLabel.Set(p);
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* p) {
  m_kPlaceholder.Set(p);
  UpdateLabel();
}

void InputField::UpdateLabel() {
  if (Text* t = m_kLabel.Get()) t->SetText(m_strText);
  if (Graphic* g = m_kPlaceholder.Get()) g->SetEnabled(m_strText.empty());
}

void InputField::ActivateInputField() {
  if (m_bFocused || !IsInteractable()) return;
  m_bFocused = true;
  m_strAtStart = m_strText;
}

void InputField::DeactivateInputField() {
  if (!m_bFocused) return;
  // Cleared before the event, so a handler that calls this again returns at once.
  m_bFocused = false;
  m_kEndEdit.Invoke(m_strText);
}

void InputField::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData&) { DeactivateInputField(); }

void InputField::OnUpdate(float dt) {
  Selectable::OnUpdate(dt);
  if (!m_bFocused) return;
  const Input& input = GetWorld().GetInput();
  if (input.GetKeyDown(KeyCode::Escape)) {
    // Restored before the edit ends, so the end-of-edit event carries the old text.
    Set(m_strAtStart, true);
    DeactivateInputField();
    return;
  }
  std::vector<char32_t> cps = utf::Decode(m_strText);
  bool changed = false;
  for (char32_t cp : utf::Decode(input.InputString())) {
    if (cp == U'\n' || cp == U'\r') {
      // Characters typed before the break are stored first; those after it are dropped.
      if (changed) Set(utf::Encode(cps), true);
      DeactivateInputField();
      return;
    }
    if (cp < 0x20 || cp == 0x7F) continue;
    cps.push_back(cp);
    changed = true;
  }
  if (input.GetKeyDown(KeyCode::Backspace) && !cps.empty()) {
    cps.pop_back();
    changed = true;
  }
  if (changed) Set(utf::Encode(cps), true);
  if (input.GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

Component* InputField::CloneInto(SceneObject& kTarget, const CloneMap& kMap) const {
  InputField* c = CloneAs<InputField>(kTarget);
  CopySelectableTo(*c, kMap);
  c->m_strText = m_strText;
  c->m_iLimit = m_iLimit;
  c->m_kLabel = m_kLabel.Remapped(kMap);
  c->m_kPlaceholder = m_kPlaceholder.Remapped(kMap);
  return c;
}

}  // namespace platform
