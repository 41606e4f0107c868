/*
 * Passes drag begin and end to the base ScrollRect, then raises the matching event.
 */
#include "ui/widgets/lists/eScrollRect.h"

namespace ui {

void eScrollRect::OnBeginDrag(platform::PointerEventData& data) {
  ScrollRect::OnBeginDrag(data);
  // Raised last, so listeners run only after the base handler has returned.
  BeginDragEvent.Invoke();
}

void eScrollRect::OnEndDrag(platform::PointerEventData& data) {
  ScrollRect::OnEndDrag(data);
  EndDragEvent.Invoke();
}

platform::Component* eScrollRect::CloneInto(platform::SceneObject& kTarget,
                                            const platform::CloneMap& kMap) const {
  eScrollRect* c = CloneAs<eScrollRect>(kTarget);
  CopyScrollRectTo(*c, kMap);
  return c;
}

}  // namespace ui
