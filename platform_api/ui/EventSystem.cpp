/*
 * Turns each frame's touches or mouse state into enter, exit, press, click, drag and drop calls on
 * the objects under the pointers. OnUpdate gathers the pointers, and ProcessPointer takes each
 * through a raycast, a press, then either a release or hover and drag. State between frames lives
 * in m_kPointers, one PointerEventData per pointer id, and the steps work on references into that
 * map. Handlers may change the scene or this system, so Gone() is tested between steps before that
 * state is used again. A list kept per World decides which system acts.
 */
#include "platform_api/ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "platform_api/scene/World.h"
#include "platform_api/ui/GraphicRaycaster.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/UiEvents.h"
#include "platform_api/ui/UiPointer.h"

namespace platform {
namespace {

// The event systems of one World in the order they were enabled.
struct EventSystemList {
  explicit EventSystemList(World&) {}
  std::vector<Ref<EventSystem>> items;
};

bool Live(const SceneObject* p) { return p != nullptr && !p->IsDestroying(); }

// The nearest object at or above both, which may be a or b itself; null when either is null or
// they share no ancestor.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
  for (SceneObject* x = a; x != nullptr; x = x->Parent()) {
    for (SceneObject* y = b; y != nullptr; y = y->Parent()) {
      if (x == y) return x;
    }
  }
  return nullptr;
}

}  // namespace

EventSystem* EventSystem::Current(World& world) {
  auto& list = world.Service<EventSystemList>().items;
  // Searched from the back, so the system enabled last wins, and an earlier one takes over when it
  // is gone.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    EventSystem* e = it->Get();
    if (e != nullptr && !e->Gone()) return e;
  }
  return nullptr;
}

void EventSystem::OnEnable() {
  auto& list = GetWorld().Service<EventSystemList>().items;
  // Removing its own entry first moves a system enabled again to the back and keeps it from being
  // listed twice.
  std::erase_if(list,
                [this](const Ref<EventSystem>& r) { return !r.IsAlive() || r.Get() == this; });
  list.emplace_back(this);
}

void EventSystem::OnDisable() {
  auto& list = GetWorld().Service<EventSystemList>().items;
  std::erase_if(list,
                [this](const Ref<EventSystem>& r) { return !r.IsAlive() || r.Get() == this; });
  // Pointers still down are forgotten: a later enable starts from a clean state.
  m_kPointers.clear();
}

Component* EventSystem::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  EventSystem* e = CloneAs<EventSystem>(kTarget);
  e->dragThreshold = dragThreshold;
  return e;
}

std::vector<RaycastResult> EventSystem::RaycastAll(const PointerEventData& kData) const {
  return UiRaycast::RaycastAll(GetWorld(), kData.position);
}

void EventSystem::RaycastAll(const PointerEventData& kData,
                             std::vector<RaycastResult>& kResults) const {
  kResults = RaycastAll(kData);
}

const PointerEventData* EventSystem::PointerData(int iPointerId) const {
  auto it = m_kPointers.find(iPointerId);
  return it == m_kPointers.end() ? nullptr : &it->second;
}

void EventSystem::SetSelectedGameObject(SceneObject* pObject) {
  BaseEventData data;
  SetSelectedGameObject(pObject, data);
}

void EventSystem::SetSelectedGameObject(SceneObject* pObject, BaseEventData& data) {
  // A select or deselect handler that changes the selection again is not followed.
  if (m_bSelecting) return;
  SceneObject* old = m_kSelected.Get();
  if (old == pObject) return;
  m_bSelecting = true;
  if (Live(old)) UiEvents::Send(*old, data, &IDeselectHandler::OnDeselect);
  // OnDeselect still finds the old object selected; OnSelect already finds the new one.
  m_kSelected = pObject;
  if (Live(pObject)) UiEvents::Send(*pObject, data, &ISelectHandler::OnSelect);
  m_bSelecting = false;
}

// The object a press selects: the first at or above the hit with a selectable or a select
// handler; pressing anything else clears the selection.
void EventSystem::SelectFromPress(SceneObject* pCurrent, BaseEventData& data) {
  SceneObject* target = nullptr;
  for (SceneObject* o = pCurrent; o != nullptr && target == nullptr; o = o->Parent()) {
    // A select handler is enough by itself; a Selectable without one counts only while
    // interactable, otherwise the search goes on upward.
    if (UiEvents::CanHandle<ISelectHandler>(*o)) {
      target = o;
    } else if (const auto* s = o->GetComponent<Selectable>();
               s != nullptr && !s->IsDestroying() && s->IsInteractable()) {
      target = o;
    }
  }
  SetSelectedGameObject(target, data);
}

void EventSystem::OnUpdate(float) {
  if (Current(GetWorld()) != this) return;
  const Input& input = GetWorld().GetInput();

  std::vector<PointerInput> pointers;
  if (input.TouchCount() > 0) {
    for (const Touch& t : input.Touches()) {
      // A cancelled touch is both released and cancelled, so it takes the release path without a
      // click or drop.
      pointers.push_back({t.iFingerId, t.position, t.deltaPosition, t.ePhase == TouchPhase::Began,
                          t.ePhase == TouchPhase::Ended || t.ePhase == TouchPhase::Canceled,
                          t.ePhase == TouchPhase::Canceled, true});
    }
  } else {
    const Vector3 m = input.MousePosition();
    const Vector2 pos{m.x, m.y};
    auto it = m_kPointers.find(kMousePointerId);
    // The stored position is the last one processed, so x at 100 and then 130 gives 30; the first
    // frame gives zero.
    const Vector2 delta = it != m_kPointers.end() ? pos - it->second.position : Vector2{};
    pointers.push_back({kMousePointerId, pos, delta, input.GetMouseButtonDown(0),
                        input.GetMouseButtonUp(0), false, false});
  }

  // Fingers that left without an end (the system was off at that frame) are forgotten.
  std::set<int> present;
  for (const PointerInput& p : pointers) present.insert(p.id);
  std::erase_if(m_kPointers, [&](const auto& kv) {
    return kv.first != kMousePointerId && present.count(kv.first) == 0;
  });

  for (const PointerInput& p : pointers) {
    ProcessPointer(p);
    if (Gone()) return;
  }

  if (SceneObject* sel = m_kSelected.Get(); Live(sel)) {
    BaseEventData data;
    UiEvents::Send(*sel, data, &IUpdateSelectedHandler::OnUpdateSelected);
  }
}

void EventSystem::ProcessPointer(const PointerInput& in) {
  auto [it, fresh] = m_kPointers.try_emplace(in.id);
  PointerEventData& data = it->second;
  if (fresh) {
    data.pointerId = in.id;
    data.position = in.position;
  }
  // A press for a pointer already pressed (a begin for a finger already down) is ignored.
  const bool pressed = in.pressed && data.pointerPress.Get() == nullptr && !data.dragging &&
                       data.pointerDrag.Get() == nullptr;
  data.used = false;
  data.delta = pressed ? Vector2{} : in.delta;
  data.position = in.position;
  data.scrollDelta = {};
  data.button = PointerButton::Left;

  std::vector<RaycastResult> hits = UiRaycast::RaycastAll(GetWorld(), in.position);
  data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  SceneObject* current = data.pointerCurrentRaycast.gameObject.Get();

  if (pressed) {
    ProcessPress(data, current);
    if (Gone()) return;
  }
  // A press and release in one frame both run, so a quick tap still clicks. Returning here means
  // the release frame sends no drag.
  if (in.released) {
    ProcessRelease(data, current, in.cancelled);
    if (Gone()) return;
    // A lifted finger no longer hovers, so its exits are sent and its entry dropped; a cancelled
    // one is dropped without exits. The mouse keeps its entry and hover.
    if (in.touch) {
      if (!in.cancelled) HandleEnterExit(data, nullptr);
      m_kPointers.erase(in.id);
    }
    return;
  }
  HandleEnterExit(data, current);
  if (Gone()) return;
  ProcessDrag(data);
}

void EventSystem::ProcessPress(PointerEventData& data, SceneObject* pCurrent) {
  data.eligibleForClick = true;
  data.delta = {};
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;

  SelectFromPress(pCurrent, data);
  if (Gone()) return;
  // A new finger has no hover before it touches, so its enter calls go out here, ahead of the
  // pointer down.
  if (data.pointerEnter.Get() != pCurrent) {
    HandleEnterExit(data, pCurrent);
    if (Gone()) return;
  }

  const Camera* camera = pCurrent != nullptr ? EventCameraOf(*pCurrent) : nullptr;
  data.pressEventCamera = const_cast<Camera*>(camera);
  SceneObject* press = UiEvents::SendUpward(pCurrent, data, &IPointerDownHandler::OnPointerDown);
  if (Gone()) return;
  // An object with only a click handler still becomes the press target, which the click on release
  // is compared with.
  if (press == nullptr) press = UiEvents::GetEventHandler<IPointerClickHandler>(pCurrent);
  data.pointerPress = press;
  data.rawPointerPress = pCurrent;
  data.lastPress = press;
  data.clickTime = static_cast<float>(GetWorld().GetTime().UnscaledTime());

  // Looked up apart from the press target: a button inside a draggable panel can give the button
  // as press and the panel as drag.
  SceneObject* drag = UiEvents::GetEventHandler<IDragHandler>(pCurrent);
  data.pointerDrag = drag;
  if (Live(drag)) {
    UiEvents::Send(*drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  }
}

// Handlers are called in a fixed order: up, click, drop, then end drag. A cancelled pointer gets
// only the up and the end drag.
void EventSystem::ProcessRelease(PointerEventData& data, SceneObject* pCurrent, bool bCancelled) {
  SceneObject* press = data.pointerPress.Get();
  if (Live(press)) {
    UiEvents::Send(*press, data, &IPointerUpHandler::OnPointerUp);
    if (Gone()) return;
  }
  if (!bCancelled) {
    SceneObject* clickHandler = UiEvents::GetEventHandler<IPointerClickHandler>(pCurrent);
    // The release must be over the same click handler the press found; sliding off it, or starting
    // a drag, loses the click.
    if (Live(press) && data.eligibleForClick && clickHandler == press) {
      data.clickCount = 1;
      UiEvents::Send(*press, data, &IPointerClickHandler::OnPointerClick);
      if (Gone()) return;
    }
    if (data.dragging && Live(data.pointerDrag.Get())) {
      UiEvents::SendUpward(pCurrent, data, &IDropHandler::OnDrop);
      if (Gone()) return;
    }
  }
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  SceneObject* drag = data.pointerDrag.Get();
  if (data.dragging && Live(drag)) {
    // OnEndDrag still sees dragging and pointerDrag set, but the press fields are already cleared.
    UiEvents::Send(*drag, data, &IEndDragHandler::OnEndDrag);
    if (Gone()) return;
  }
  data.dragging = false;
  data.pointerDrag = nullptr;
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  SceneObject* drag = data.pointerDrag.Get();
  // A dragged object that is gone ends the drag without an end call.
  if (!Live(drag)) {
    data.pointerDrag = nullptr;
    data.dragging = false;
    return;
  }
  if (!data.IsPointerMoving()) return;
  if (!data.dragging) {
    const float threshold = data.useDragThreshold ? static_cast<float>(dragThreshold) : 0.0f;
    // Squares are compared to spare a root: with a threshold of 10, a move of (6, 8) gives 100,
    // not below 100, and starts the drag.
    if ((data.position - data.pressPosition).SqrMagnitude() < threshold * threshold) return;
    data.dragging = true;
    // This also covers a press target that is itself the drag target, which keeps its press but no
    // longer clicks.
    data.eligibleForClick = false;
    UiEvents::Send(*drag, data, &IBeginDragHandler::OnBeginDrag);
    if (Gone()) return;
    // The press target gets its up when the drag takes over from it.
    SceneObject* press = data.pointerPress.Get();
    if (press != nullptr && press != drag) {
      if (Live(press)) UiEvents::Send(*press, data, &IPointerUpHandler::OnPointerUp);
      if (Gone()) return;
      data.pointerPress = nullptr;
      data.rawPointerPress = nullptr;
    }
  }
  // Read again, since the handlers just called may have cleared or destroyed the target.
  drag = data.pointerDrag.Get();
  if (Live(drag)) UiEvents::Send(*drag, data, &IDragHandler::OnDrag);
}

void EventSystem::HandleEnterExit(PointerEventData& data, SceneObject* pNewEnter) {
  SceneObject* oldEnter = data.pointerEnter.Get();
  // With no new object, everything hovered is left. When the old one has vanished its parents
  // cannot be walked, so the hovered list supplies those still owed an exit.
  if (pNewEnter == nullptr || oldEnter == nullptr) {
    const std::vector<Ref<SceneObject>> hovered = std::move(data.hovered);
    data.hovered.clear();
    for (const Ref<SceneObject>& h : hovered) {
      if (SceneObject* o = h.Get(); Live(o)) {
        UiEvents::Send(*o, data, &IPointerExitHandler::OnPointerExit);
        if (Gone()) return;
      }
    }
    if (pNewEnter == nullptr) {
      data.pointerEnter = nullptr;
      return;
    }
  }
  if (oldEnter == pNewEnter) return;

  // Moving from A/B to A/C gives root A: B exits, C enters, and A hears nothing. With no old
  // object the root is null and the enters run to the top.
  SceneObject* root = CommonRoot(oldEnter, pNewEnter);
  for (SceneObject* o = oldEnter; o != nullptr && o != root; o = o->Parent()) {
    std::erase_if(data.hovered, [o](const Ref<SceneObject>& r) { return r.Get() == o; });
    if (Live(o)) {
      UiEvents::Send(*o, data, &IPointerExitHandler::OnPointerExit);
      if (Gone()) return;
    }
  }
  data.pointerEnter = pNewEnter;
  for (SceneObject* o = pNewEnter; o != nullptr && o != root; o = o->Parent()) {
    data.hovered.emplace_back(o);
    if (Live(o)) {
      UiEvents::Send(*o, data, &IPointerEnterHandler::OnPointerEnter);
      if (Gone()) return;
    }
  }
}

}  // namespace platform
