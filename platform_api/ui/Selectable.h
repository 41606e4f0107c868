// Controls that take pointer input. A selectable is interactable when its own flag is on and the
// canvas groups above it allow interaction; it shows its state (normal, highlighted while the
// pointer is over it, pressed, disabled) on its target graphic by a colour tint or by a state
// sprite. A button raises its click event; the press-and-hold extension raises press, release and,
// each frame while pressed, hold.
#pragma once

#include <memory>

#include "platform_api/assets/Sprite.h"
#include "platform_api/math/Color.h"
#include "platform_api/scene/Component.h"
#include "platform_api/ui/ComponentLink.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/PointerEvents.h"
#include "platform_api/ui/UIEvent.h"

namespace platform {

class Graphic;
class Image;

enum class SelectionTransition { None = 0, ColorTint = 1, SpriteSwap = 2 };
enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
  Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
  float colorMultiplier = 1.0f;
};

struct SpriteState {
  std::shared_ptr<Sprite> highlightedSprite;
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> disabledSprite;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  SelectionTransition transition = SelectionTransition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;

  bool Interactable() const { return m_bInteractable; }
  void SetInteractable(bool b);
  // Its flag, the canvas groups above it, and active and enabled.
  bool IsInteractable() const;

  // The graphic the transition shows on: the one set, else the object's own graphic.
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* p) { m_kTarget.Set(p); }
  Image* TargetImage() const;
  ComponentLink<Graphic>& TargetGraphicLink() { return m_kTarget; }

  SelectionState CurrentState() const { return m_eShown; }
  bool IsPressed() const { return m_bPointerDown && IsInteractable(); }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 protected:
  void OnEnable() override { Evaluate(); }
  void OnDisable() override;
  // Picks up interactability changes made through canvas groups.
  void OnUpdate(float dt) override;
  virtual void DoStateTransition(SelectionState eState);
  void Evaluate();
  void CopySelectableTo(Selectable& c, const CloneMap& kMap) const;

 private:
  bool m_bInteractable = true;
  bool m_bPointerDown = false;
  bool m_bPointerInside = false;
  ComponentLink<Graphic> m_kTarget;
  SelectionState m_eShown = SelectionState::Normal;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<>& OnClick() { return m_kOnClick; }
  // A click from code: fires when the button is interactable and active.
  void Click();
  void OnPointerClick(PointerEventData& data) override;
  // A copy takes the settings; run-time listeners stay with the original (they were added for
  // it), listeners from the template go along.
  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 private:
  UIEvent<> m_kOnClick;
};

// A selectable that raises press (pointer down), release (pointer up) and hold (each frame while
// pressed) events.
class PressHoldEvents : public Selectable {
 public:
  UIEvent<>& OnPress() { return m_kPress; }
  UIEvent<>& OnRelease() { return m_kRelease; }
  UIEvent<>& OnHold() { return m_kHold; }
  bool Held() const { return m_bHeld; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 protected:
  void OnUpdate(float dt) override;
  void OnDisable() override;

 private:
  UIEvent<> m_kPress, m_kRelease, m_kHold;
  bool m_bHeld = false;
};

}  // namespace platform
