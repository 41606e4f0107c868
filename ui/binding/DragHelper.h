// The drag gate and the reparenting of a dragged object. With needAngle the gate lets a drag
// through by the direction of its movement: the angle between the delta and up (0 to 180
// degrees) counts as horizontal within angleValue of 90 (or of 270); Horizontal passes horizontal
// movements, any other type the rest (a zero delta is vertical). A drag that passes moves the
// object under "dragParent", leaving (needClone) a half-transparent copy in its place; its end
// removes the copy and resets the scale. A scene-object pool taking the object back clears it.
#pragma once

#include "app/cache/SceneObjectPool.h"
#include "platform_api/scene/Component.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/PointerEvents.h"

namespace ui {

class DragEventListener;

class DragHelper : public platform::Component, public app::IPoolRecycleReset {
 public:
  enum class AngleTyep { Horizontal = 1001, Vertical = 1002 };

  bool needClone = false;
  bool needAngle = false;
  AngleTyep angleType = AngleTyep::Horizontal;
  float angleValue = 15.0f;
  platform::Ref<platform::SceneObject> DragParent;
  platform::Ref<platform::SceneObject> mClone;
  platform::Ref<platform::CanvasGroup> cloneCanvasGroup;
  platform::Ref<DragEventListener> mDragEventListener;

  // The angle in degrees between the movement (z = 0) and up; 0 for no movement.
  static float AngleFromUp(platform::Vector2 delta);
  bool ConditionToDrag(const platform::PointerEventData& kData) const;
  virtual bool CheckAngleToDrag(const platform::PointerEventData& kData) const {
    return ConditionToDrag(kData);
  }
  // Finds "dragParent" when not known, makes the copy (needClone), then moves the object under
  // the drag parent keeping its world position. Without a drag parent it stays where it is.
  void BeginDrag();
  virtual void Clone();
  virtual void DestoryClone();
  void EndDrag();
  void Clear();
  void SetListener(DragEventListener* listener);

  // Cleared, then needClone and needAngle on.
  void OnPoolRecyle() override;

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;
};

}  // namespace ui
