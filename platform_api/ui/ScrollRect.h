// A scroll view: content moved inside a viewport by dragging, optionally only horizontally or
// vertically. Movement is unrestricted, elastic (the content may be pulled past its edges and
// springs back, smoothed over `elasticity` seconds) or clamped. A released drag keeps its velocity,
// slowed by decelerationRate per second, when inertia is on. The normalised positions (0 left /
// bottom, 1 right / top) are read and set directly or through two scrollbars that follow the
// content both ways. The value-changed event carries the normalised position whenever the content
// moved. The drag handlers are virtual: paged and nested scrollers refine them. Content no larger
// than the viewport stands at position 0 (no division by a zero range).
#pragma once

#include "platform_api/math/Rect.h"
#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"
#include "platform_api/ui/ComponentLink.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Slider.h"
#include "platform_api/ui/PointerEvents.h"
#include "platform_api/ui/UIEvent.h"

namespace platform {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.0f;

  RectTransform* Content() const { return m_kContent.Get(); }
  void SetContent(RectTransform* p) { m_kContent.Set(p); }
  // The viewport; its own rectangle when none is set.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* p) { m_kViewport.Set(p); }
  Scrollbar* HorizontalScrollbar() const { return m_kHBar.Get(); }
  void SetHorizontalScrollbar(Scrollbar* p);
  Scrollbar* VerticalScrollbar() const { return m_kVBar.Get(); }
  void SetVerticalScrollbar(Scrollbar* p);
  ComponentLink<RectTransform>& ContentLink() { return m_kContent; }
  ComponentLink<RectTransform>& ViewportLink() { return m_kViewport; }
  ComponentLink<Scrollbar>& HorizontalScrollbarLink() { return m_kHBar; }
  ComponentLink<Scrollbar>& VerticalScrollbarLink() { return m_kVBar; }

  UIEvent<Vector2>& OnValueChanged() { return m_kChanged; }
  Vector2 Velocity() const { return m_kVelocity; }
  void SetVelocity(Vector2 v) { m_kVelocity = v; }
  bool Dragging() const { return m_bDragging; }
  void StopMovement() { m_kVelocity = {}; }

  Vector2 NormalizedPosition() const {
    return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
  }
  void SetNormalizedPosition(Vector2 v);
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float f) { SetNormalized(f, 0); }
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float f) { SetNormalized(f, 1); }

  // The content's and the viewport's bounds in the viewport's space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate(float dt) override;
  void CopyScrollRectTo(ScrollRect& c, const CloneMap& kMap) const;
  // Moves the content (along the enabled axes only).
  void SetContentAnchoredPosition(Vector2 position);
  // How far the content must move to be back within the viewport after moving by delta.
  Vector2 CalculateOffset(Vector2 delta) const;

 private:
  void SetNormalized(float f, int axis);
  void UpdateScrollbars(Vector2 offset);
  void BindScrollbars();
  void UnbindScrollbars();
  static float RubberDelta(float overStretching, float viewSize);

  ComponentLink<RectTransform> m_kContent;
  ComponentLink<RectTransform> m_kViewport;
  ComponentLink<Scrollbar> m_kHBar;
  ComponentLink<Scrollbar> m_kVBar;
  UIEvent<Vector2> m_kChanged;
  Vector2 m_kVelocity{};
  bool m_bDragging = false;
  Vector2 m_kPointerStart{};
  Vector2 m_kContentStart{};
  Vector2 m_kPrevPosition{};
  Rect m_kPrevContent{};
  Rect m_kPrevView{};
  bool m_bHavePrev = false;
  std::uint64_t m_uHListener = 0;
  std::uint64_t m_uVListener = 0;
  Ref<Scrollbar> m_kBoundH;
  Ref<Scrollbar> m_kBoundV;
};

}  // namespace platform
