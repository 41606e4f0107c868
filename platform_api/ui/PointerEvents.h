// UI events: the data a pointer event carries, one handler interface per event kind, and the
// raycast result that names what a screen point hits. An input dispatcher turns the frame's
// touches into these events and hands them to objects with UiEvents (UiEvents.h).
#pragma once

#include <vector>

#include "platform_api/math/Vector.h"
#include "platform_api/scene/SceneObject.h"

namespace platform {

class Camera;
class Graphic;
class GraphicRaycaster;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// One hit of a UI raycast: the object, its graphic and the raycaster that found it, with the
// canvas sorting order and draw order it sorts by (higher in front).
struct RaycastResult {
  Ref<SceneObject> gameObject;
  Ref<Graphic> graphic;
  Ref<GraphicRaycaster> module;
  int sortingOrder = 0;
  int depth = 0;
  float distance = 0;
  Vector2 screenPosition{};
  bool IsValid() const { return gameObject.Get() != nullptr; }
};

struct BaseEventData {
  virtual ~BaseEventData() = default;
  bool used = false;
  void Use() { used = true; }
};

struct PointerEventData : BaseEventData {
  int pointerId = 0;
  PointerButton button = PointerButton::Left;
  Vector2 position{};
  Vector2 delta{};  // movement since the previous event
  Vector2 pressPosition{};
  Vector2 scrollDelta{};
  Ref<Camera> pressEventCamera;
  Ref<Camera> enterEventCamera;
  Ref<SceneObject> pointerEnter;
  Ref<SceneObject> pointerPress;     // the object that took the press
  Ref<SceneObject> rawPointerPress;  // what was under the pointer at the press
  Ref<SceneObject> lastPress;
  Ref<SceneObject> pointerDrag;
  std::vector<Ref<SceneObject>> hovered;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0;

  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& data) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect(BaseEventData& data) = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect(BaseEventData& data) = 0;
};
class IUpdateSelectedHandler {
 public:
  virtual ~IUpdateSelectedHandler() = default;
  virtual void OnUpdateSelected(BaseEventData& data) = 0;
};

// Navigation events; nothing raises them yet, they complete the handler set of event triggers.
enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };
struct AxisEventData : BaseEventData {
  Vector2 moveVector{};
  MoveDirection moveDir = MoveDirection::None;
};
class IMoveHandler {
 public:
  virtual ~IMoveHandler() = default;
  virtual void OnMove(AxisEventData& data) = 0;
};
class ISubmitHandler {
 public:
  virtual ~ISubmitHandler() = default;
  virtual void OnSubmit(BaseEventData& data) = 0;
};
class ICancelHandler {
 public:
  virtual ~ICancelHandler() = default;
  virtual void OnCancel(BaseEventData& data) = 0;
};

// One click, sent to every click handler of the object (UiEvents::Send); the number reached.
int SendPointerClick(SceneObject& kObject, const PointerEventData& kData);

}  // namespace platform
