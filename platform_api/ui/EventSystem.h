// The event system: turns each frame's input snapshot into UI events. Put it on an object of the
// scene (the client puts it on "UIRoot"); the last one enabled in a World is the current one and
// the only one that dispatches.
//
// Each touch is a pointer by its finger id; with no touch down the primary mouse button is one
// pointer (id -1) that also hovers. Per pointer and frame, in its Update phase:
//   raycast at the position; a press: deselect when the selection changes, enter/exit, down to
//   the first down handler up the hierarchy (else the click handler), which becomes the press
//   target, and initialise-potential-drag on the first drag handler; a release: up to the press
//   target, click when released over the press target without a drag, drop up the hierarchy
//   under the pointer and end drag while dragging, then (touch) exit; otherwise enter/exit as
//   the object under the pointer changes, begin drag once the pointer is dragThreshold pixels
//   from the press, then drag on every move. A cancelled touch sends up and end drag only.
// The selected object gets update-selected every frame.
//
// Moves and ends of unknown fingers, and a begin for a finger already down, are ignored. A
// handler that destroys the event system ends the frame's dispatch; objects being destroyed get
// no further events.
#pragma once

#include <map>
#include <vector>

#include "platform_api/scene/Component.h"
#include "platform_api/ui/PointerEvents.h"

namespace platform {

class EventSystem : public Component {
 public:
  static constexpr int kMousePointerId = -1;

  // Distance in pixels from the press at which a drag begins.
  int dragThreshold = 10;

  // The last enabled event system of the World, or null.
  static EventSystem* Current(World& world);

  // Every UI hit at the event's position, front first.
  std::vector<RaycastResult> RaycastAll(const PointerEventData& kData) const;
  void RaycastAll(const PointerEventData& kData, std::vector<RaycastResult>& kResults) const;

  SceneObject* CurrentSelectedGameObject() const { return m_kSelected.Get(); }
  // Deselects the previous object, then selects the new one (null: selection cleared).
  void SetSelectedGameObject(SceneObject* pObject);
  void SetSelectedGameObject(SceneObject* pObject, BaseEventData& data);

  // The state of a pointer being tracked, or null.
  const PointerEventData* PointerData(int iPointerId) const;

  Component* CloneInto(SceneObject& kTarget, const CloneMap&) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate(float dt) override;

 private:
  struct PointerInput {
    int id;
    Vector2 position;
    Vector2 delta;
    bool pressed;
    bool released;
    bool cancelled;
    bool touch;
  };

  bool Gone() const { return IsDestroying() || !IsActiveAndEnabled(); }
  void ProcessPointer(const PointerInput& in);
  void ProcessPress(PointerEventData& data, SceneObject* pCurrent);
  void ProcessRelease(PointerEventData& data, SceneObject* pCurrent, bool bCancelled);
  void ProcessDrag(PointerEventData& data);
  void HandleEnterExit(PointerEventData& data, SceneObject* pNewEnter);
  void SelectFromPress(SceneObject* pCurrent, BaseEventData& data);

  std::map<int, PointerEventData> m_kPointers;
  Ref<SceneObject> m_kSelected;
  bool m_bSelecting = false;
};

}  // namespace platform
