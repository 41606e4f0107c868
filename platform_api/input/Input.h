// The input snapshot of a frame: touches, mouse buttons and position, keys. Events are injected
// (by tests or a device layer) between frames and become the snapshot at the start of the next
// frame, so "down" and "up" hold for exactly one frame.
#pragma once

#include "platform_api/math/Vector.h"

#include <set>
#include <string>
#include <vector>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int iFingerId = 0;
  Vector2 position{};
  Vector2 deltaPosition{};  // movement since the previous frame
  TouchPhase ePhase = TouchPhase::Began;
};

// Key codes; the phone's back key arrives as Escape.
enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Delete = 127,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  Menu = 319,
};
constexpr KeyCode kBackKey = KeyCode::Escape;

class Input {
 public:
  // --- this frame's snapshot ---
  int TouchCount() const { return static_cast<int>(m_kTouches.size()); }
  const Touch& GetTouch(int i) const;  // throws std::out_of_range for a bad index
  const std::vector<Touch>& Touches() const { return m_kTouches; }

  bool GetMouseButton(int iButton) const;      // held (0 left, 1 right, 2 middle)
  bool GetMouseButtonDown(int iButton) const;  // went down this frame
  bool GetMouseButtonUp(int iButton) const;    // went up this frame
  Vector3 MousePosition() const { return {m_kMouse.x, m_kMouse.y, 0.0f}; }
  // The text typed this frame (UTF-8; a focused input field takes it).
  const std::string& InputString() const { return m_strTyped; }

  bool GetKey(KeyCode eKey) const { return m_kKeysHeld.count(eKey) != 0; }
  bool GetKeyDown(KeyCode eKey) const { return m_kKeysDown.count(eKey) != 0; }
  bool GetKeyUp(KeyCode eKey) const { return m_kKeysUp.count(eKey) != 0; }

  // --- injection: takes effect at the start of the next frame, in call order ---
  void PressKey(KeyCode eKey);
  void ReleaseKey(KeyCode eKey);
  void PressMouseButton(int iButton);
  void ReleaseMouseButton(int iButton);
  void SetMousePosition(Vector2 position);
  void BeginTouch(int iFingerId, Vector2 position);
  void MoveTouch(int iFingerId, Vector2 position);
  void EndTouch(int iFingerId);
  void CancelTouch(int iFingerId);
  // Text from the keyboard, UTF-8; the next frame's InputString holds it.
  void TypeText(const std::string& strText) { m_strPendingText += strText; }

  // Called by the World at the start of each frame.
  void BeginFrame();

 private:
  enum class EventKind {
    KeyDown,
    KeyUp,
    MouseDown,
    MouseUp,
    MouseMove,
    TouchBegin,
    TouchMove,
    TouchEnd,
    TouchCancel
  };
  struct Event {
    EventKind eKind;
    int iValue;  // key, button or finger
    Vector2 position;
  };
  static constexpr int kMouseButtons = 3;

  Touch* FindTouch(int iFingerId);

  std::vector<Event> m_kPending;
  std::vector<Touch> m_kTouches;
  bool m_abMouseHeld[kMouseButtons] = {};
  bool m_abMouseDown[kMouseButtons] = {};
  bool m_abMouseUp[kMouseButtons] = {};
  Vector2 m_kMouse{};
  std::set<KeyCode> m_kKeysHeld, m_kKeysDown, m_kKeysUp;
  std::string m_strTyped;
  std::string m_strPendingText;
};

}  // namespace platform
