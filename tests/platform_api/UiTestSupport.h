// UI test helpers: a 1080 x 2160 screen with an overlay canvas (scaler at the same reference, so UI
// units are pixels, (0, 0) at the screen centre), boxes with images at anchored positions, and a
// pointer that presses, moves and releases at screen points the way an input dispatcher does:
// raycast, then the events sent upward from the hit.
#pragma once

#include <memory>

#include "tests/platform_api/TestSupport.h"
#include "platform_api/assets/Sprite.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/CanvasScaler.h"
#include "platform_api/ui/GraphicRaycaster.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/UiEvents.h"

namespace testing_support {

inline platform::WorldOptions PhoneWorldOptions() {
  platform::WorldOptions o = TestWorldOptions();
  o.iScreenWidth = 1080;
  o.iScreenHeight = 2160;
  return o;
}

// A screen point from UI units of the canvas (centre origin).
inline platform::Vector2 ScreenAt(float x, float y) { return {540 + x, 1080 + y}; }

inline std::shared_ptr<platform::Sprite> MakeSprite(int w, int h) {
  auto tex = std::make_shared<platform::Texture2D>(w, h);
  return std::make_shared<platform::Sprite>(tex, platform::Rect{0, 0, float(w), float(h)},
                                            platform::Vector2{0.5f, 0.5f});
}

class UiFixture {
 public:
  UiFixture() : world(PhoneWorldOptions()) {
    canvasObject = world.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<platform::Canvas>();
    auto* scaler = canvasObject->AddComponent<platform::CanvasScaler>();
    scaler->referenceResolution = {1080, 2160};
    scaler->Apply();
    canvasObject->AddComponent<platform::GraphicRaycaster>();
  }

  // An object with a rectangle centred at (x, y) of its parent's rectangle centre, size w x h.
  platform::SceneObject* Rect(const char* name, platform::SceneObject* parent, float x, float y,
                              float w, float h) {
    platform::SceneObject* o = world.CreateObject(name, parent != nullptr ? parent : canvasObject);
    auto* rt = o->GetOrAddComponent<platform::RectTransform>();
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    return o;
  }
  platform::Image* Box(const char* name, platform::SceneObject* parent, float x, float y, float w,
                       float h) {
    return Rect(name, parent, x, y, w, h)->AddComponent<platform::Image>();
  }

  platform::World world;
  platform::SceneObject* canvasObject;
  platform::Canvas* canvas;
};

// A pointer driven like the input dispatcher drives it, one finger.
class TestPointer {
 public:
  explicit TestPointer(platform::World& w) : m_rWorld(w) {}

  platform::SceneObject* Hit(platform::Vector2 p) {
    auto hits = platform::UiRaycast::RaycastAll(m_rWorld, p);
    return hits.empty() ? nullptr : hits[0].gameObject.Get();
  }

  void Down(platform::Vector2 p) {
    using namespace platform;
    data = PointerEventData{};
    data.position = p;
    data.pressPosition = p;
    SceneObject* hit = Hit(p);
    auto hits = UiRaycast::RaycastAll(m_rWorld, p);
    if (!hits.empty()) data.pointerPressRaycast = data.pointerCurrentRaycast = hits[0];
    data.rawPointerPress = hit;
    data.eligibleForClick = true;
    SceneObject* press = UiEvents::SendUpward(hit, data, &IPointerDownHandler::OnPointerDown);
    if (press == nullptr) press = UiEvents::GetEventHandler<IPointerClickHandler>(hit);
    data.pointerPress = press;
    SceneObject* drag = UiEvents::GetEventHandler<IDragHandler>(hit);
    data.pointerDrag = drag;
    if (drag != nullptr)
      UiEvents::Send(*drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  }

  void Move(platform::Vector2 p) {
    using namespace platform;
    data.delta = p - data.position;
    data.position = p;
    auto hits = UiRaycast::RaycastAll(m_rWorld, p);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits[0];
    SceneObject* drag = data.pointerDrag.Get();
    if (drag == nullptr) return;
    if (!data.dragging) {
      const float threshold = data.useDragThreshold ? 10.0f : 0.0f;
      if ((p - data.pressPosition).SqrMagnitude() < threshold * threshold) return;
      UiEvents::Send(*drag, data, &IBeginDragHandler::OnBeginDrag);
      data.dragging = true;
      data.eligibleForClick = false;
    }
    UiEvents::Send(*drag, data, &IDragHandler::OnDrag);
  }

  void Up() {
    using namespace platform;
    SceneObject* press = data.pointerPress.Get();
    if (press != nullptr) UiEvents::Send(*press, data, &IPointerUpHandler::OnPointerUp);
    SceneObject* under = Hit(data.position);
    if (press != nullptr && data.eligibleForClick &&
        UiEvents::GetEventHandler<IPointerClickHandler>(under) == press) {
      UiEvents::Send(*press, data, &IPointerClickHandler::OnPointerClick);
    }
    if (data.dragging && data.pointerDrag.Get() != nullptr) {
      UiEvents::SendUpward(under, data, &IDropHandler::OnDrop);
      UiEvents::Send(*data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
    }
    data.dragging = false;
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
  }

  void Click(platform::Vector2 p) {
    Down(p);
    Up();
  }

  // Press at a, move in n steps to b, release.
  void Drag(platform::Vector2 a, platform::Vector2 b, int n = 5) {
    Down(a);
    for (int i = 1; i <= n; ++i) Move(a + (b - a) * (static_cast<float>(i) / n));
    Up();
  }

  platform::PointerEventData data;

 private:
  platform::World& m_rWorld;
};

}  // namespace testing_support
