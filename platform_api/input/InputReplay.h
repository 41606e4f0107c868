// The headless touch screen and keys: `--input FILE` replays input, one JSON object a line, each
// with "frame" (the frame it applies at, 0 the first) and one of
//   "touch": {"id", "phase": "began" | "moved" | "stationary" | "ended" | "canceled", "x", "y"}
//   "mouse": {"x", "y", "button" (0 by default), "down" (optional: press or release)}
//   "key": {"name" (Escape, Return, Backspace, Tab, Space, Delete, UpArrow, DownArrow,
//           RightArrow, LeftArrow, Menu), "down"}
//   "click": an object path; a tap at the centre of its rectangle, down at that frame, up at
//            the next
//   "clickText": the same on the first active selectable whose label shows that text
// Empty lines are skipped. Screen points are pixels from the bottom-left corner.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform_api/input/Input.h"
#include "platform_api/math/Vector.h"

namespace platform {

class SceneObject;
class World;

struct InputStep {
  enum class Kind { Touch, Mouse, Key, Click, ClickText };
  int iLine = 0;
  std::int64_t iFrame = 0;
  Kind eKind = Kind::Touch;
  int iId = 0;  // finger or mouse button
  TouchPhase ePhase = TouchPhase::Began;
  Vector2 position{};
  std::optional<bool> down;  // mouse button or key
  KeyCode eKey = KeyCode::None;
  std::string strTarget;  // click: object path; clickText: label text
};

// The steps of the file in frame order (lines of one frame in file order); nullopt with
// strError "line N: reason" for the first malformed line, or naming a file that cannot be read.
std::optional<std::vector<InputStep>> ReadInputFile(const std::filesystem::path& file,
                                                    std::string& strError);
std::optional<std::vector<InputStep>> ParseInputLines(const std::string& strText,
                                                      std::string& strError);

// Injects each step before the frame it applies at (steps of frame 0 at once). A click whose
// object is missing at its frame stops the run (the World is asked to quit); Error() then names
// the line.
class InputReplay {
 public:
  InputReplay(World& world, std::vector<InputStep> steps);
  ~InputReplay();
  InputReplay(const InputReplay&) = delete;
  InputReplay& operator=(const InputReplay&) = delete;

  const std::string& Error() const { return m_strError; }

  // The screen point at the centre of the object's rectangle, or nullopt when it has none.
  static std::optional<Vector2> CentreOnScreen(const SceneObject& kObject);
  // The first active, enabled selectable in tree order whose own or child label shows the text
  // (no-break spaces read as blanks), or null.
  static SceneObject* FindSelectableByText(World& world, const std::string& strText);

 private:
  void InjectFor(std::int64_t iFrame);
  bool Apply(const InputStep& s);

  World& m_rWorld;
  std::vector<InputStep> m_kSteps;
  std::size_t m_uNext = 0;
  std::int64_t m_iFrame = 0;       // the frame whose post-draw hook runs next
  std::vector<int> m_kPendingUps;  // click fingers released at the next frame
  int m_iNextClickFinger = 1000;
  std::uint64_t m_uHook = 0;
  std::string m_strError;
};

}  // namespace platform
