/*
 * Maps a value to anchors of a handle (and fill) and maps pointer positions back to a value. For
 * both controls, setters and drags end in Set, which limits the value, redraws and notifies on
 * change; UpdateDrag converts the pointer into the space of the handle's parent and divides by the
 * usable length. A drag relies on the grab offset recorded beforehand, by pointer down for the
 * slider and by drag begin for the scrollbar. Axis picks x or y, and Reversed mirrors the fraction
 * as 1 - n.
 */
#include "platform_api/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/UiPointer.h"

namespace platform {
namespace {

float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Put(Vector2& v, int axis, float f) { (axis == 0 ? v.x : v.y) = f; }

// NaN is caught first because std::clamp would let it through.
float Clamp01(float f) { return std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f); }

// The rectangle a handle or fill moves in: its parent's.
RectTransform* ContainerOf(RectTransform* p) { return p != nullptr ? p->ParentRect() : nullptr; }

}  // namespace

// ---- Slider ----

void Slider::SetMinValue(float f) {
  m_fMin = f;
  Set(m_fValue, true);
  // Set returns early when the value itself is unchanged, yet its fraction may differ: 5 in 0 to
  // 10 stands at 0.5, but at 0.25 once the maximum is 20.
  UpdateVisuals();
}
void Slider::SetMaxValue(float f) {
  m_fMax = f;
  Set(m_fValue, true);
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool b) {
  m_bWhole = b;
  Set(m_fValue, true);
  UpdateVisuals();
}

float Slider::ClampValue(float f) const {
  if (std::isnan(f)) f = m_fMin;
  // std::clamp needs ordered bounds, so a minimum above the maximum is sorted here.
  float v = std::clamp(f, std::min(m_fMin, m_fMax), std::max(m_fMin, m_fMax));
  if (m_bWhole) v = std::round(v);
  return v;
}

void Slider::Set(float f, bool bNotify) {
  const float v = ClampValue(f);
  if (v == m_fValue) return;
  // Stored before the event, so a listener that sets the same value again returns early instead of
  // recursing.
  m_fValue = v;
  UpdateVisuals();
  if (bNotify) m_kChanged.Invoke(v);
}

float Slider::NormalizedValue() const {
  if (std::fabs(m_fMax - m_fMin) < 1e-6f) return 0.0f;
  // Also holds for a descending range: 2.5 between minimum 10 and maximum 0 gives -7.5 / -10 =
  // 0.75.
  return Clamp01((m_fValue - m_fMin) / (m_fMax - m_fMin));
}

void Slider::SetNormalizedValue(float f) { SetValue(m_fMin + (m_fMax - m_fMin) * Clamp01(f)); }

void Slider::SetFillRect(RectTransform* p) {
  m_kFill.Set(p);
  UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* p) {
  m_kHandle.Set(p);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int axis = Axis();
  const float n = NormalizedValue();
  if (RectTransform* fill = m_kFill.Get()) {
    Image* img = fill->GetObject().GetComponent<Image>();
    // A filled image shows the fraction itself; any other fill is stretched by its anchors, so
    // 0.25 spans 0 to 0.25, or 0.75 to 1 when reversed.
    if (img != nullptr && img->Type() == ImageType::Filled) {
      img->SetFillAmount(n);
    } else {
      Vector2 lo{0, 0}, hi{1, 1};
      if (Reversed()) {
        Put(lo, axis, 1 - n);
      } else {
        Put(hi, axis, n);
      }
      fill->SetAnchorMin(lo);
      fill->SetAnchorMax(hi);
    }
  }
  if (RectTransform* handle = m_kHandle.Get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    const float at = Reversed() ? 1 - n : n;
    // Both anchors meet at one point along the axis, while the other axis stays stretched from 0
    // to 1.
    Put(lo, axis, at);
    Put(hi, axis, at);
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

void Slider::UpdateDrag(const PointerEventData& data) {
  RectTransform* container = ContainerOf(m_kHandle.Get());
  // The handle's parent sets the track; a slider without a usable handle falls back to the fill's
  // parent.
  if (container == nullptr) container = ContainerOf(m_kFill.Get());
  if (container == nullptr) return;
  const Rect r = container->GetRect();
  const int axis = Axis();
  const float size = axis == 0 ? r.width : r.height;
  if (size <= 0) return;
  Vector2 local;
  if (!PointerToLocal(*container, data.position, local)) return;
  const float start = axis == 0 ? r.x : r.y;
  // With a track starting at -100 and 200 long, a pointer at 50 and no offset gives (50 + 100) /
  // 200 = 0.75, or 0.25 when reversed.
  float n = Clamp01((Get(local, axis) - Get(m_kOffset, axis) - start) / size);
  if (Reversed()) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  // Repeats the base's test, since the base returns nothing to tell whether it accepted the press.
  if (data.button != PointerButton::Left || !IsInteractable()) return;
  m_kOffset = {};
  RectTransform* handle = m_kHandle.Get();
  Vector2 local;
  if (handle != nullptr && PointerInside(*handle, data.position) &&
      PointerToLocal(*handle, data.position, local)) {
    // Grabbing the handle off its centre keeps that offset.
    const Rect hr = handle->GetRect();
    m_kOffset = {local.x - (hr.x + hr.width / 2), local.y - (hr.y + hr.height / 2)};
  } else {
    // A press off the handle moves the value at once, with the zero offset centring the handle on
    // the pointer.
    UpdateDrag(data);
  }
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsInteractable()) return;
  UpdateDrag(data);
}

Component* Slider::CloneInto(SceneObject& kTarget, const CloneMap& kMap) const {
  Slider* c = CloneAs<Slider>(kTarget);
  CopySelectableTo(*c, kMap);
  c->direction = direction;
  c->m_fMin = m_fMin;
  c->m_fMax = m_fMax;
  c->m_bWhole = m_bWhole;
  // Written straight to the field, so copying raises no change event; the grab offset is not
  // copied.
  c->m_fValue = m_fValue;
  c->m_kFill = m_kFill.Remapped(kMap);
  c->m_kHandle = m_kHandle.Remapped(kMap);
  return c;
}

// ---- Scrollbar ----

float Scrollbar::Value() const {
  // With 5 steps, 0.3 becomes round(1.2) / 4 = 0.25. Counts of 0 and 1 stay continuous, which also
  // keeps the divisor above zero.
  if (m_iSteps > 1)
    return std::round(m_fValue * static_cast<float>(m_iSteps - 1)) /
           static_cast<float>(m_iSteps - 1);
  return m_fValue;
}

void Scrollbar::Set(float f, bool bNotify) {
  const float before = Value();
  m_fValue = Clamp01(f);
  const float after = Value();
  UpdateVisuals();
  // Compares snapped values while the raw one is kept: with 5 steps, going from 0.3 to 0.35 reads
  // 0.25 both times and raises nothing.
  if (after != before && bNotify) m_kChanged.Invoke(after);
}

void Scrollbar::SetSize(float f) {
  m_fSize = Clamp01(f);
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int n) {
  m_iSteps = std::max(0, n);
  Set(m_fValue, true);
}

void Scrollbar::SetHandleRect(RectTransform* p) {
  m_kHandle.Set(p);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = m_kHandle.Get();
  if (handle == nullptr) return;
  const int axis = Axis();
  // The handle travels only the part it does not cover: value 0.25 with size 0.2 gives 0.2, so the
  // anchors are 0.2 to 0.4, or 0.6 to 0.8 when reversed.
  const float movement = Value() * (1 - m_fSize);
  Vector2 lo{0, 0}, hi{1, 1};
  if (Reversed()) {
    Put(lo, axis, 1 - movement - m_fSize);
    Put(hi, axis, 1 - movement);
  } else {
    Put(lo, axis, movement);
    Put(hi, axis, movement + m_fSize);
  }
  handle->SetAnchorMin(lo);
  handle->SetAnchorMax(hi);
}

void Scrollbar::UpdateDrag(const PointerEventData& data) {
  RectTransform* handle = m_kHandle.Get();
  RectTransform* container = ContainerOf(handle);
  if (container == nullptr) return;
  const Rect r = container->GetRect();
  const int axis = Axis();
  const float parentSize = axis == 0 ? r.width : r.height;
  const float remaining = parentSize * (1 - m_fSize);
  if (remaining <= 0) return;  // the handle fills the bar
  Vector2 local;
  if (!PointerToLocal(*container, data.position, local)) return;
  // The handle's lower corner along the axis, relative to the container's.
  const float handleExtent = parentSize * m_fSize;
  // Half the handle is taken off because the pointer stands for its centre. On a 100 long bar with
  // size 0.2, a pointer 50 from the start gives corner 40, and 40 / 80 = 0.5.
  const float corner =
      Get(local, axis) - Get(m_kOffset, axis) - (axis == 0 ? r.x : r.y) - handleExtent / 2;
  const float n = Clamp01(corner / remaining);
  SetValue(Reversed() ? 1 - n : n);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (data.button != PointerButton::Left || !IsInteractable()) return;
  RectTransform* handle = m_kHandle.Get();
  RectTransform* container = ContainerOf(handle);
  // A press on the handle leaves the value alone.
  if (handle == nullptr || container == nullptr || PointerInside(*handle, data.position)) return;
  // Beside the handle: one page toward the pointer.
  Vector2 inHandle;
  if (!PointerToLocal(*handle, data.position, inHandle)) return;
  const Rect hr = handle->GetRect();
  const int axis = Axis();
  const float centre = axis == 0 ? hr.x + hr.width / 2 : hr.y + hr.height / 2;
  // A page is the handle's size, or 0.1 when that is zero, so a press still moves the bar.
  float step = m_fSize > 0 ? m_fSize : 0.1f;
  if (Get(inHandle, axis) < centre) step = -step;
  if (Reversed()) step = -step;
  // Starts from the raw value and is limited by Set: size 0.2 at 0.5 goes to 0.7 or 0.3.
  SetValue(m_fValue + step);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEventData& data) {
  // Reset before the test, so OnDrag ignores the moves that follow a refused begin.
  m_bDragging = false;
  if (data.button != PointerButton::Left || !IsInteractable()) return;
  m_bDragging = true;
  m_kOffset = {};
  RectTransform* handle = m_kHandle.Get();
  Vector2 local;
  // Uses the place of the press, since the pointer may have left the handle by the time the drag
  // begins. A press beside the handle keeps a zero offset.
  if (handle != nullptr && PointerInside(*handle, data.pressPosition) &&
      PointerToLocal(*handle, data.pressPosition, local)) {
    const Rect hr = handle->GetRect();
    m_kOffset = {local.x - (hr.x + hr.width / 2), local.y - (hr.y + hr.height / 2)};
  }
}

void Scrollbar::OnDrag(PointerEventData& data) {
  // Interactability is asked on each move, so a control blocked in mid-drag stops following the
  // pointer.
  if (!m_bDragging || data.button != PointerButton::Left || !IsInteractable()) return;
  UpdateDrag(data);
}

Component* Scrollbar::CloneInto(SceneObject& kTarget, const CloneMap& kMap) const {
  Scrollbar* c = CloneAs<Scrollbar>(kTarget);
  CopySelectableTo(*c, kMap);
  c->direction = direction;
  c->m_fValue = m_fValue;
  c->m_fSize = m_fSize;
  c->m_iSteps = m_iSteps;
  c->m_kHandle = m_kHandle.Remapped(kMap);
  return c;
}

}  // namespace platform
