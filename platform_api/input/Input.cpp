/*
 * Queues injected events and folds them into one snapshot per frame. The injection methods only
 * append to m_kPending; BeginFrame first clears what lasted a single frame, then applies the queue
 * in call order, so the queries see one unchanging state until the next BeginFrame.
 */
#include "platform_api/input/Input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform {

const Touch& Input::GetTouch(int i) const {
  if (i < 0 || i >= TouchCount()) {
    throw std::out_of_range("touch index " + std::to_string(i) + " out of range (" +
                            std::to_string(TouchCount()) + " touches)");
  }
  return m_kTouches[static_cast<std::size_t>(i)];
}

// The range test comes first, so a bad button number reads as not pressed instead of indexing
// outside the array.
bool Input::GetMouseButton(int b) const { return b >= 0 && b < kMouseButtons && m_abMouseHeld[b]; }
bool Input::GetMouseButtonDown(int b) const {
  return b >= 0 && b < kMouseButtons && m_abMouseDown[b];
}
bool Input::GetMouseButtonUp(int b) const { return b >= 0 && b < kMouseButtons && m_abMouseUp[b]; }

void Input::PressKey(KeyCode k) {
  m_kPending.push_back({EventKind::KeyDown, static_cast<int>(k), {}});
}
void Input::ReleaseKey(KeyCode k) {
  m_kPending.push_back({EventKind::KeyUp, static_cast<int>(k), {}});
}
// The button number is not checked here; BeginFrame drops events whose button is out of range.
void Input::PressMouseButton(int b) { m_kPending.push_back({EventKind::MouseDown, b, {}}); }
void Input::ReleaseMouseButton(int b) { m_kPending.push_back({EventKind::MouseUp, b, {}}); }
void Input::SetMousePosition(Vector2 p) { m_kPending.push_back({EventKind::MouseMove, 0, p}); }
void Input::BeginTouch(int id, Vector2 p) { m_kPending.push_back({EventKind::TouchBegin, id, p}); }
void Input::MoveTouch(int id, Vector2 p) { m_kPending.push_back({EventKind::TouchMove, id, p}); }
void Input::EndTouch(int id) { m_kPending.push_back({EventKind::TouchEnd, id, {}}); }
void Input::CancelTouch(int id) { m_kPending.push_back({EventKind::TouchCancel, id, {}}); }

// The pointer leads into m_kTouches, so adding or erasing a touch may invalidate it.
Touch* Input::FindTouch(int id) {
  for (Touch& t : m_kTouches) {
    if (t.iFingerId == id) return &t;
  }
  return nullptr;
}

void Input::BeginFrame() {
  // What the previous frame reported as ended is gone; the rest stands still until moved.
  std::erase_if(m_kTouches, [](const Touch& t) {
    // Ended and cancelled touches stay listed for the frame that reports them and are removed
    // here, before the new events are applied.
    return t.ePhase == TouchPhase::Ended || t.ePhase == TouchPhase::Canceled;
  });
  for (Touch& t : m_kTouches) {
    t.ePhase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  std::fill(std::begin(m_abMouseDown), std::end(m_abMouseDown), false);
  std::fill(std::begin(m_abMouseUp), std::end(m_abMouseUp), false);
  m_kKeysDown.clear();
  m_kKeysUp.clear();
  // The clear after the move is needed because a moved-from string has an unspecified value, and
  // old text could otherwise be typed again.
  m_strTyped = std::move(m_strPendingText);
  m_strPendingText.clear();

  for (const Event& e : m_kPending) {
    const KeyCode key = static_cast<KeyCode>(e.iValue);
    const bool validButton = e.iValue >= 0 && e.iValue < kMouseButtons;
    switch (e.eKind) {
      case EventKind::KeyDown:
        // Only a key that was not yet held counts as going down, so a repeated press gives no
        // second "down". A press and release queued together set both the down and up sets and
        // leave the key not held.
        if (m_kKeysHeld.insert(key).second) m_kKeysDown.insert(key);
        break;
      case EventKind::KeyUp:
        if (m_kKeysHeld.erase(key) != 0) m_kKeysUp.insert(key);
        break;
      case EventKind::MouseDown:
        if (validButton && !m_abMouseHeld[e.iValue]) {
          m_abMouseHeld[e.iValue] = true;
          m_abMouseDown[e.iValue] = true;
        }
        break;
      case EventKind::MouseUp:
        if (validButton && m_abMouseHeld[e.iValue]) {
          m_abMouseHeld[e.iValue] = false;
          m_abMouseUp[e.iValue] = true;
        }
        break;
      case EventKind::MouseMove:
        m_kMouse = e.position;
        break;
      case EventKind::TouchBegin:
        // A second begin for a listed finger is ignored, which keeps finger ids unique in the
        // list.
        if (FindTouch(e.iValue) == nullptr) {
          m_kTouches.push_back({e.iValue, e.position, {}, TouchPhase::Began});
        }
        break;
      case EventKind::TouchMove:
        if (Touch* t = FindTouch(e.iValue)) {
          // Several moves in one frame add up: from x 10 to 13 and then 18 gives 3 + 5 = 8.
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
          // A touch that began in this batch keeps Began even if it also moved, so its start is
          // not hidden.
          if (t->ePhase == TouchPhase::Stationary) t->ePhase = TouchPhase::Moved;
        }
        break;
      case EventKind::TouchEnd:
      case EventKind::TouchCancel:
        if (Touch* t = FindTouch(e.iValue)) {
          // This overwrites Began too: a touch begun and ended in the same batch is seen only as
          // Ended.
          t->ePhase = e.eKind == EventKind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        break;
    }
  }
  m_kPending.clear();
}

}  // namespace platform
