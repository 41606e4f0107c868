/*
 * Turns pointer input and interactability into one shown state plus click, press, hold and release
 * events. The pointer handlers and the setter update flags, then call Evaluate, which picks the
 * state and passes it to the virtual DoStateTransition for drawing. OnUpdate polls for
 * interactability that changed without a call here. The press-and-hold overrides run the base
 * handler first, so the shown state is current when their events fire.
 */
#include "platform_api/ui/Selectable.h"

#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/Graphic.h"
#include "platform_api/ui/Image.h"

namespace platform {

void Selectable::SetInteractable(bool b) {
  if (b == m_bInteractable) return;
  m_bInteractable = b;
  // A press does not survive switching off; otherwise switching back on would show the pressed
  // state without a new press.
  if (!b) m_bPointerDown = false;
  Evaluate();
}

bool Selectable::IsInteractable() const {
  return m_bInteractable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetObject());
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = m_kTarget.Get()) return g;
  return GetObject().GetComponent<Graphic>();
}

// Null both when there is no target graphic and when that graphic is not an Image.
Image* Selectable::TargetImage() const { return dynamic_cast<Image*>(TargetGraphic()); }

void Selectable::OnPointerDown(PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsInteractable()) return;
  m_bPointerDown = true;
  Evaluate();
}

void Selectable::OnPointerUp(PointerEventData& data) {
  // Interactability is not asked here, so a press also ends when the control was blocked in the
  // meantime.
  if (data.button != PointerButton::Left) return;
  m_bPointerDown = false;
  Evaluate();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  // Tracked even while not interactable, so the highlight appears as soon as interaction returns
  // under a resting pointer.
  m_bPointerInside = true;
  Evaluate();
}

void Selectable::OnPointerExit(PointerEventData&) {
  m_bPointerInside = false;
  Evaluate();
}

void Selectable::OnDisable() {
  m_bPointerDown = false;
  m_bPointerInside = false;
  if (Graphic* g = TargetGraphic()) g->SetTint(Color::White());
  if (Image* img = TargetImage(); img != nullptr && transition == SelectionTransition::SpriteSwap)
    img->SetStateSprite(nullptr);
  // Set directly, because Evaluate would choose Disabled for a component that is not active and
  // enabled.
  m_eShown = SelectionState::Normal;
}

void Selectable::OnUpdate(float) {
  // Evaluates only on a mismatch: blocked while showing Normal compares true with false, and once
  // Disabled is shown both sides agree again.
  if (!IsInteractable() != (m_eShown == SelectionState::Disabled)) Evaluate();
}

// Disabled outranks pressed, and pressed outranks highlighted. The state is recorded even when the
// component is inactive and nothing is drawn.
void Selectable::Evaluate() {
  SelectionState s = SelectionState::Normal;
  if (!IsInteractable()) {
    s = SelectionState::Disabled;
  } else if (m_bPointerDown) {
    s = SelectionState::Pressed;
  } else if (m_bPointerInside) {
    s = SelectionState::Highlighted;
  }
  m_eShown = s;
  if (IsActiveAndEnabled()) DoStateTransition(s);
}

void Selectable::DoStateTransition(SelectionState eState) {
  if (transition == SelectionTransition::ColorTint) {
    Graphic* g = TargetGraphic();
    if (g == nullptr) return;
    // Indexed by SelectionState, so the order must match the enum values 0 to 3; the sprite table
    // below relies on the same order.
    const Color colours[] = {colors.normalColor, colors.highlightedColor, colors.pressedColor,
                             colors.disabledColor};
    Color c = colours[static_cast<int>(eState)];
    const float m = colors.colorMultiplier;
    g->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
  } else if (transition == SelectionTransition::SpriteSwap) {
    Image* img = TargetImage();
    if (img == nullptr) return;
    const std::shared_ptr<Sprite> sprites[] = {nullptr, spriteState.highlightedSprite,
                                               spriteState.pressedSprite,
                                               spriteState.disabledSprite};
    img->SetStateSprite(sprites[static_cast<int>(eState)]);
  }
}

void Selectable::CopySelectableTo(Selectable& c, const CloneMap& kMap) const {
  c.transition = transition;
  c.colors = colors;
  c.spriteState = spriteState;
  c.m_bInteractable = m_bInteractable;
  c.m_kTarget = m_kTarget.Remapped(kMap);
}

Component* Selectable::CloneInto(SceneObject& kTarget, const CloneMap& kMap) const {
  Selectable* c = CloneAs<Selectable>(kTarget);
  CopySelectableTo(*c, kMap);
  return c;
}

void Button::Click() {
  if (IsInteractable()) m_kOnClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  Click();
}

Component* Button::CloneInto(SceneObject& kTarget, const CloneMap& kMap) const {
  Button* c = CloneAs<Button>(kTarget);
  CopySelectableTo(*c, kMap);
  return c;
}

void PressHoldEvents::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (data.button != PointerButton::Left || !IsInteractable()) return;
  // Kept apart from the base's pressed flag, which SetInteractable(false) clears, so a pointer up
  // still raises the release that pairs with this press.
  m_bHeld = true;
  m_kPress.Invoke();
}

void PressHoldEvents::OnPointerUp(PointerEventData& data) {
  Selectable::OnPointerUp(data);
  if (data.button != PointerButton::Left || !m_bHeld) return;
  // Cleared before the event, so listeners already see Held() as false.
  m_bHeld = false;
  m_kRelease.Invoke();
}

void PressHoldEvents::OnUpdate(float dt) {
  Selectable::OnUpdate(dt);
  if (m_bHeld && IsInteractable()) m_kHold.Invoke();
}

void PressHoldEvents::OnDisable() {
  Selectable::OnDisable();
  m_bHeld = false;
}

Component* PressHoldEvents::CloneInto(SceneObject& kTarget, const CloneMap& kMap) const {
  PressHoldEvents* c = CloneAs<PressHoldEvents>(kTarget);
  CopySelectableTo(*c, kMap);
  return c;
}

}  // namespace platform
