#include "ui/binding/DragHelper.h"

#include <algorithm>
#include <cmath>

#include "app/log/AppLog.h"
#include "platform_api/scene/Instantiate.h"
#include "platform_api/scene/World.h"
#include "ui/binding/DragEventListener.h"

namespace ui {

// The cosine of the angle to (0, 1) is delta.y divided by the length. A delta of (10, 0) gives 90
// degrees, (0, -5) gives 180.
float DragHelper::AngleFromUp(platform::Vector2 delta) {
  const double len = std::sqrt(double(delta.x) * delta.x + double(delta.y) * delta.y);
  if (len == 0) return 0.0f;
  // Rounding could push the quotient just past 1, where acos returns NaN.
  const double c = std::clamp(double(delta.y) / len, -1.0, 1.0);
  return static_cast<float>(std::acos(c) * 180.0 / 3.14159265358979323846);
}

bool DragHelper::ConditionToDrag(const platform::PointerEventData& kData) const {
  if (!needAngle) return true;
  const float angle = AngleFromUp(kData.delta);
  // With the default angleValue of 15 the band is 75 to 105 degrees, ends included: a delta of
  // (10, 1) gives about 84.3 and is horizontal, (10, 10) gives 45 and is not.
  const bool horizontal = (angle >= 90.0f - angleValue && angle <= 90.0f + angleValue) ||
                          (angle >= 270.0f - angleValue && angle <= 270.0f + angleValue);
  return angleType == AngleTyep::Horizontal ? horizontal : !horizontal;
}

void DragHelper::BeginDrag() {
  platform::SceneObject* parent = DragParent.Get();
  if (parent == nullptr || parent->IsDestroying()) {
    parent = GetWorld().Find("dragParent");
    DragParent = parent;
  }
  // The copy must be made before the reparenting, because Clone takes the parent and sibling index
  // the object has at that moment.
  if (needClone) Clone();
  if (parent == nullptr) {
    app::applog::Warning("DragHelper: no object \"dragParent\"; \"" + GetObject().Name() +
                         "\" stays under its parent while dragged");
    return;
  }
  GetObject().SetParent(parent, true);
}

void DragHelper::Clone() {
  platform::SceneObject& self = GetObject();
  platform::SceneObject* copy = mClone.Get();
  // A copy that still exists is reused and merely shown again.
  if (copy == nullptr || copy->IsDestroying()) {
    platform::SceneObject* parent = self.Parent();
    copy = platform::Instantiate(self, parent, false);
    if (copy == nullptr) return;
    copy->GetTransform().SetLocalPosition(self.GetTransform().LocalPosition());
    copy->GetTransform().SetLocalScale(self.GetTransform().LocalScale());
    cloneCanvasGroup = copy->GetOrAddComponent<platform::CanvasGroup>();
    // The copy takes the object's place in the sibling order, the object the copy's.
    const int own = self.SiblingIndex();
    // Both indices are read before either move, since moving one sibling shifts others. With the
    // object at 1 and the copy at 4, the copy goes to 1 and the object to 4.
    const int other = copy->SiblingIndex();
    copy->SetSiblingIndex(own);
    self.SetSiblingIndex(other);
    mClone = copy;
  }
  copy->SetActive(true);
  platform::CanvasGroup* group = cloneCanvasGroup.Get();
  if (group == nullptr || group->IsDestroying()) {
    group = copy->GetOrAddComponent<platform::CanvasGroup>();
    cloneCanvasGroup = group;
  }
  group->alpha = 0.5f;
}

void DragHelper::DestoryClone() {
  if (platform::SceneObject* copy = mClone.Get(); copy != nullptr) copy->Destroy();
  mClone = nullptr;
}

// The scale becomes 1 on each axis whatever it was before the drag; the parent is not changed
// here.
void DragHelper::EndDrag() {
  DestoryClone();
  GetObject().GetTransform().SetLocalScale({1, 1, 1});
}

void DragHelper::Clear() {
  DragParent = nullptr;
  mDragEventListener = nullptr;
  DestoryClone();
  cloneCanvasGroup = nullptr;
}

void DragHelper::SetListener(DragEventListener* listener) { mDragEventListener = listener; }

// angleType and angleValue keep their values through recycling.
void DragHelper::OnPoolRecyle() {
  Clear();
  needClone = true;
  needAngle = true;
}

platform::Component* DragHelper::CloneInto(platform::SceneObject& kTarget,
                                           const platform::CloneMap&) const {
  auto* h = CloneAs<DragHelper>(kTarget);
  h->needClone = needClone;
  h->needAngle = needAngle;
  h->angleType = angleType;
  h->angleValue = angleValue;
  return h;
}

}  // namespace ui
