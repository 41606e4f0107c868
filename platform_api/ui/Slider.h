// A slider: a value between a minimum and a maximum (whole numbers optionally) shown by a fill
// rectangle and a handle, set by pressing and dragging along its direction. A scrollbar: a value
// from 0 to 1 and a handle whose size is the visible fraction, dragged along its direction or
// moved a page by a press beside the handle. Both raise their value-changed event when the value
// changes. A slider with equal minimum and maximum stands at its minimum; a scrollbar whose handle
// fills it does not move.
#pragma once

#include "platform_api/math/Vector.h"
#include "platform_api/ui/ComponentLink.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Selectable.h"

namespace platform {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  SliderDirection direction = SliderDirection::LeftToRight;

  float MinValue() const { return m_fMin; }
  void SetMinValue(float f);
  float MaxValue() const { return m_fMax; }
  void SetMaxValue(float f);
  bool WholeNumbers() const { return m_bWhole; }
  void SetWholeNumbers(bool b);
  float Value() const { return m_fValue; }
  void SetValue(float f) { Set(f, true); }
  void SetValueWithoutNotify(float f) { Set(f, false); }
  float NormalizedValue() const;
  void SetNormalizedValue(float f);
  UIEvent<float>& OnValueChanged() { return m_kChanged; }

  RectTransform* FillRect() const { return m_kFill.Get(); }
  void SetFillRect(RectTransform* p);
  RectTransform* HandleRect() const { return m_kHandle.Get(); }
  void SetHandleRect(RectTransform* p);
  ComponentLink<RectTransform>& FillRectLink() { return m_kFill; }
  ComponentLink<RectTransform>& HandleRectLink() { return m_kHandle; }

  void OnPointerDown(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 private:
  void Set(float f, bool bNotify);
  float ClampValue(float f) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& data);
  int Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft
               ? 0
               : 1;
  }
  bool Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  }

  float m_fMin = 0;
  float m_fMax = 1;
  bool m_bWhole = false;
  float m_fValue = 0;
  Vector2 m_kOffset{};
  UIEvent<float> m_kChanged;
  ComponentLink<RectTransform> m_kFill;
  ComponentLink<RectTransform> m_kHandle;
};

enum class ScrollbarDirection {
  LeftToRight = 0,
  RightToLeft = 1,
  BottomToTop = 2,
  TopToBottom = 3
};

class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
 public:
  ScrollbarDirection direction = ScrollbarDirection::LeftToRight;

  float Value() const;
  void SetValue(float f) { Set(f, true); }
  void SetValueWithoutNotify(float f) { Set(f, false); }
  float Size() const { return m_fSize; }
  void SetSize(float f);
  // 0: continuous; otherwise the value snaps to that many steps.
  int NumberOfSteps() const { return m_iSteps; }
  void SetNumberOfSteps(int n);
  UIEvent<float>& OnValueChanged() { return m_kChanged; }

  RectTransform* HandleRect() const { return m_kHandle.Get(); }
  void SetHandleRect(RectTransform* p);
  ComponentLink<RectTransform>& HandleRectLink() { return m_kHandle; }

  void OnPointerDown(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 private:
  void Set(float f, bool bNotify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& data);
  int Axis() const {
    return direction == ScrollbarDirection::LeftToRight ||
                   direction == ScrollbarDirection::RightToLeft
               ? 0
               : 1;
  }
  bool Reversed() const {
    return direction == ScrollbarDirection::RightToLeft ||
           direction == ScrollbarDirection::TopToBottom;
  }

  float m_fValue = 0;
  float m_fSize = 0.2f;
  int m_iSteps = 0;
  Vector2 m_kOffset{};
  bool m_bDragging = false;
  UIEvent<float> m_kChanged;
  ComponentLink<RectTransform> m_kHandle;
};

}  // namespace platform
