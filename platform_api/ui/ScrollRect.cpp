/*
 * Scrolls a content rectangle behind a viewport by drag, wheel, scrollbar or normalized position.
 * The bounds of both are compared in the viewport's local space, and CalculateOffset yields the
 * correction that closes a gap at an edge; input handlers and the late update share it. Input
 * moves the content at once, while OnLateUpdate applies spring and inertia, measures drag
 * velocity, and refreshes scrollbars and listeners when something differs from the previous pass.
 * Scrollbar listeners are bound while the view is enabled and lead back into SetNormalized.
 */
#include "platform_api/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform_api/math/SmoothDamp.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Slider.h"
#include "platform_api/ui/UiPointer.h"

namespace platform {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

}  // namespace

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = m_kViewport.Get()) return v;
  return GetObject().GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
  RectTransform* v = Viewport();
  return v != nullptr ? v->GetRect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  RectTransform* c = m_kContent.Get();
  RectTransform* v = Viewport();
  if (c == nullptr || v == nullptr) return {};
  const Rect cr = c->GetRect();
  const Transform& ct = c->GetTransform();
  const Transform& vt = v->GetTransform();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vector2 p : {Vector2{cr.x, cr.y}, Vector2{cr.x + cr.width, cr.y},
                    Vector2{cr.x, cr.y + cr.height}, Vector2{cr.x + cr.width, cr.y + cr.height}}) {
    // Each corner goes through world space into the viewport's space, so a scaled or rotated
    // content yields the box that encloses it there.
    const Vector3 q = vt.InverseTransformPoint(ct.TransformPoint({p.x, p.y, 0}));
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
  }
  Rect b{x0, y0, x1 - x0, y1 - y0};
  // Content smaller than the view counts as the view's size, placed by the content's pivot.
  const Rect view = ViewBounds();
  // With a 100 wide view and 40 wide content, pivot 0 keeps the left edge and extends right, while
  // pivot 1 moves the left edge back by 60.
  const Vector2 pivot = c->Pivot();
  if (view.width > b.width) {
    b.x -= (view.width - b.width) * pivot.x;
    b.width = view.width;
  }
  if (view.height > b.height) {
    b.y -= (view.height - b.height) * pivot.y;
    b.height = view.height;
  }
  return b;
}

// Returns the extra move that, added to delta, brings the content back over the view. With a view
// of 0 to 100 and content of 0 to 300, a delta of 20 would leave a gap on the left and yields -20.
// Axes that do not scroll, and unrestricted movement, yield zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  const Rect view = ViewBounds();
  const Rect content = ContentBounds();
  if (horizontal) {
    const float lo = content.x + delta.x;
    const float hi = content.x + content.width + delta.x;
    if (lo > view.x) {
      offset.x = view.x - lo;
    } else if (hi < view.x + view.width) {
      offset.x = view.x + view.width - hi;
    }
  }
  if (vertical) {
    const float lo = content.y + delta.y;
    const float hi = content.y + content.height + delta.y;
    if (hi < view.y + view.height) {
      offset.y = view.y + view.height - hi;
    } else if (lo > view.y) {
      offset.y = view.y - lo;
    }
  }
  return offset;
}

// Turns overshoot into a damped stretch that keeps its sign and approaches the view size without
// reaching it. An overshoot of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float ScrollRect::RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = m_kContent.Get();
  if (c == nullptr) return;
  const Vector2 now = c->AnchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  // Writes only a real change, so an unchanged position does not touch the transform.
  if (position.x != now.x || position.y != now.y) c->SetAnchoredPosition(position);
}

float ScrollRect::HorizontalNormalizedPosition() const {
  const Rect view = ViewBounds();
  const Rect content = ContentBounds();
  // Without hidden width the ratio below has no usable divisor, so the answer is just one end or
  // the other. Otherwise a view of 0 to 100 over content from -50 to 250 gives 50 / 200 = 0.25.
  if (content.width <= view.width + 1e-4f) return view.x > content.x + 1e-4f ? 1.0f : 0.0f;
  return (view.x - content.x) / (content.width - view.width);
}

float ScrollRect::VerticalNormalizedPosition() const {
  const Rect view = ViewBounds();
  const Rect content = ContentBounds();
  if (content.height <= view.height + 1e-4f) return view.y > content.y + 1e-4f ? 1.0f : 0.0f;
  return (view.y - content.y) / (content.height - view.height);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalized(v.x, 0);
  SetNormalized(v.y, 1);
}

// Inverts the normalized getters: with 200 units hidden, a view starting at 0 and f at 0.25, the
// content's lower edge belongs at -50. The value is not clamped, so numbers outside 0 to 1 push
// the content past its edge.
void ScrollRect::SetNormalized(float f, int axis) {
  RectTransform* c = m_kContent.Get();
  if (c == nullptr || std::isnan(f)) return;
  const Rect view = ViewBounds();
  const Rect content = ContentBounds();
  const float hidden = Size(content, axis) - Size(view, axis);
  const float wantedMin = Min(view, axis) - f * hidden;
  Vector3 local = c->GetTransform().LocalPosition();
  const float shift = wantedMin - Min(content, axis);
  // Tiny shifts are ignored, which also leaves the velocity alone; a real jump stops the motion on
  // this axis so that inertia does not carry on from it.
  if (std::fabs(shift) > 0.01f) {
    (axis == 0 ? local.x : local.y) += shift;
    c->GetTransform().SetLocalPosition(local);
    At(m_kVelocity, axis) = 0;
  }
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* p) {
  UnbindScrollbars();
  m_kHBar.Set(p);
  // A disabled view only stores the reference; OnEnable does the binding.
  if (IsActiveAndEnabled()) BindScrollbars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* p) {
  UnbindScrollbars();
  m_kVBar.Set(p);
  if (IsActiveAndEnabled()) BindScrollbars();
}

void ScrollRect::BindScrollbars() {
  m_bHavePrev = false;  // the next late update sizes and places the bars
  // The listeners hold a reference rather than a plain pointer and check it on each call, because
  // a scrollbar can outlive this view.
  const Ref<ScrollRect> self(this);
  if (Scrollbar* h = m_kHBar.Get()) {
    // Remembered apart from m_kHBar, which may be reassigned before unbinding; the listener id is
    // only meaningful on the bar that issued it.
    m_kBoundH = h;
    m_uHListener = h->OnValueChanged().AddListener([self](float v) {
      if (ScrollRect* s = self.Get()) s->SetHorizontalNormalizedPosition(v);
    });
  }
  if (Scrollbar* v = m_kVBar.Get()) {
    m_kBoundV = v;
    m_uVListener = v->OnValueChanged().AddListener([self](float f) {
      if (ScrollRect* s = self.Get()) s->SetVerticalNormalizedPosition(f);
    });
  }
}

void ScrollRect::UnbindScrollbars() {
  if (Scrollbar* h = m_kBoundH.Get()) h->OnValueChanged().RemoveListener(m_uHListener);
  if (Scrollbar* v = m_kBoundV.Get()) v->OnValueChanged().RemoveListener(m_uVListener);
  m_kBoundH = nullptr;
  m_kBoundV = nullptr;
}

void ScrollRect::OnEnable() {
  BindScrollbars();
  m_bHavePrev = false;
}

void ScrollRect::OnDisable() {
  UnbindScrollbars();
  m_bDragging = false;
  m_kVelocity = {};
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  const Rect view = ViewBounds();
  const Rect content = ContentBounds();
  if (Scrollbar* h = m_kHBar.Get()) {
    // Overshoot shortens the handle: a view of 100 over content of 400 gives 0.25, but 0.2 while
    // the content is pulled 20 past its edge.
    h->SetSize(content.width > 0 ? (view.width - std::fabs(offset.x)) / content.width : 1);
    // Set without notifying, since a notification would return through the bound listener to
    // SetNormalized, which can move the content and stop its velocity.
    h->SetValueWithoutNotify(HorizontalNormalizedPosition());
  }
  if (Scrollbar* v = m_kVBar.Get()) {
    v->SetSize(content.height > 0 ? (view.height - std::fabs(offset.y)) / content.height : 1);
    v->SetValueWithoutNotify(VerticalNormalizedPosition());
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  // A press halts any coasting even if no drag follows.
  m_kVelocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsActiveAndEnabled()) return;
  RectTransform* v = Viewport();
  RectTransform* c = m_kContent.Get();
  if (v == nullptr || c == nullptr) return;
  m_kPointerStart = {};
  PointerToLocal(*v, data.position, m_kPointerStart);
  // Both start points stay fixed for the whole drag; OnDrag computes from them instead of adding
  // up steps, so damping and clamping do not accumulate.
  m_kContentStart = c->AnchoredPosition();
  m_bDragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!m_bDragging || data.button != PointerButton::Left || !IsActiveAndEnabled()) return;
  RectTransform* v = Viewport();
  RectTransform* c = m_kContent.Get();
  if (v == nullptr || c == nullptr) return;
  Vector2 local;
  if (!PointerToLocal(*v, data.position, local)) return;
  Vector2 position = m_kContentStart + (local - m_kPointerStart);
  const Vector2 offset = CalculateOffset(position - c->AnchoredPosition());
  // The position now sits exactly at the edge if the drag went beyond it; clamped movement stops
  // here.
  position = position + offset;
  if (movementType == MovementType::Elastic) {
    const Rect view = ViewBounds();
    // The offset points back inwards, so subtracting the damped value lets the content out again
    // by less than the pointer moved: an offset of -100 in a view of 100 leaves it about 35.5 past
    // the edge.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  // The velocity is kept, so the next late update can coast or spring back from it.
  m_bDragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
  RectTransform* c = m_kContent.Get();
  if (c == nullptr || !IsActiveAndEnabled()) return;
  Vector2 delta = data.scrollDelta;
  delta.y = -delta.y;  // wheel down moves the content up
  // A view with one scroll axis uses the stronger wheel component, whichever axis it came from; a
  // horizontal view thus scrolls with an ordinary vertical wheel.
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = c->AnchoredPosition() + delta * scrollSensitivity;
  // Elastic movement may overshoot here, and OnLateUpdate springs it back.
  if (movementType == MovementType::Clamped)
    position = position + CalculateOffset(position - c->AnchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnLateUpdate(float dt) {
  // Scrollbars of a copied view get their components after the view: bind once they are there.
  if (m_kBoundH.Get() != m_kHBar.Get() || m_kBoundV.Get() != m_kVBar.Get()) {
    UnbindScrollbars();
    BindScrollbars();
  }
  RectTransform* c = m_kContent.Get();
  if (c == nullptr) return;
  const Vector2 offset = CalculateOffset({});
  // Skipped during a drag, when OnDrag owns the position; otherwise spring and pointer would pull
  // against each other.
  if (!m_bDragging && dt > 0 &&
      (offset.x != 0 || offset.y != 0 || m_kVelocity.x != 0 || m_kVelocity.y != 0)) {
    Vector2 position = c->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      // An axis past its edge springs back even with inertia off, because this case is tested
      // first.
      if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        float speed = At(m_kVelocity, axis);
        const float smooth = std::max(elasticity, 1e-4f);
        At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis),
                                        speed, smooth, dt);
        // The spring and the inertia only approach zero, so speeds below 1 unit per second are cut
        // off to let the motion end.
        if (std::fabs(speed) < 1) speed = 0;
        At(m_kVelocity, axis) = speed;
      } else if (inertia) {
        // The exponent makes the decay depend on elapsed time, not on the number of frames: at a
        // rate of 0.25, half a second turns a speed of 200 into 100.
        At(m_kVelocity, axis) *= std::pow(decelerationRate, dt);
        if (std::fabs(At(m_kVelocity, axis)) < 1) At(m_kVelocity, axis) = 0;
        At(position, axis) += At(m_kVelocity, axis) * dt;
      } else {
        At(m_kVelocity, axis) = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      position = position + CalculateOffset(position - c->AnchoredPosition());
    }
    SetContentAnchoredPosition(position);
  }
  // Tracks the drag's speed for use after release. Blending by dt * 10 smooths out single jerky
  // frames: at 0.02 seconds a fifth of the difference is taken. It has to run before
  // m_kPrevPosition is overwritten below.
  if (m_bDragging && inertia && dt > 0) {
    const Vector2 now = c->AnchoredPosition();
    const Vector2 fresh = (now - m_kPrevPosition) * (1.0f / dt);
    m_kVelocity = m_kVelocity + (fresh - m_kVelocity) * std::min(1.0f, dt * 10);
  }
  const Rect view = ViewBounds();
  const Rect content = ContentBounds();
  const Vector2 position = c->AnchoredPosition();
  if (!m_bHavePrev || !(view == m_kPrevView) || !(content == m_kPrevContent) ||
      !(position == m_kPrevPosition)) {
    UpdateScrollbars(offset);
    // The first pass after enabling or binding has nothing to compare with, so it sets up the bars
    // without reporting a change.
    if (m_bHavePrev) m_kChanged.Invoke(NormalizedPosition());
    m_kPrevView = view;
    m_kPrevContent = content;
    // This position was read before the listeners ran; if one of them moves the content, the next
    // late update sees the difference and reports again.
    m_kPrevPosition = position;
    m_bHavePrev = true;
  }
}

void ScrollRect::CopyScrollRectTo(ScrollRect& c, const CloneMap& kMap) const {
  c.horizontal = horizontal;
  c.vertical = vertical;
  c.movementType = movementType;
  c.elasticity = elasticity;
  c.inertia = inertia;
  c.decelerationRate = decelerationRate;
  c.scrollSensitivity = scrollSensitivity;
  // Listeners come off the copy's old bars before the references change. Drag state and velocity
  // are not copied, so a copy does not inherit motion.
  c.UnbindScrollbars();
  c.m_kContent = m_kContent.Remapped(kMap);
  c.m_kViewport = m_kViewport.Remapped(kMap);
  c.m_kHBar = m_kHBar.Remapped(kMap);
  c.m_kVBar = m_kVBar.Remapped(kMap);
  // A bar that has no component yet is picked up later by the comparison in OnLateUpdate.
  if (c.IsActiveAndEnabled()) c.BindScrollbars();
}

Component* ScrollRect::CloneInto(SceneObject& kTarget, const CloneMap& kMap) const {
  ScrollRect* c = CloneAs<ScrollRect>(kTarget);
  CopyScrollRectTo(*c, kMap);
  return c;
}

}  // namespace platform
