/*
 * Parses a script with one JSON object per line into input steps and plays them into a World's
 * Input at their frames. Parsing checks each line, reports the first bad one by number and sorts
 * the steps by frame. InputReplay queues the steps for frame 0 when constructed and those for each
 * later frame from a hook that runs after the previous frame's drawing, so Input picks them up in
 * its next BeginFrame. Clicks name an object or a shown text and are resolved to a screen position
 * only when they are due; if that fails, the error is kept and the World is told to quit.
 */
#include "platform_api/input/InputReplay.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform_api/render/Camera.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/Text.h"
#include "platform_api/ui/UiPointer.h"

namespace platform {
namespace {

using Json = nlohmann::json;

struct KeyName {
  const char* name;
  KeyCode code;
};
// The key names a script may use; the match is exact, including case.
constexpr KeyName kKeys[] = {
    {"Escape", KeyCode::Escape},
    {"Return", KeyCode::Return},
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Space", KeyCode::Space},
    {"Delete", KeyCode::Delete},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"Menu", KeyCode::Menu},
};

// Leaves out untouched and returns false when the key is absent or not a number; whole numbers are
// accepted as well.
bool Number(const Json& o, const char* key, float& out) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number()) return false;
  out = it->get<float>();
  return true;
}

// One line's step, or a reason.
std::optional<InputStep> ParseLine(const std::string& line, std::string& why) {
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // test catches.
  Json j = Json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  InputStep s;
  auto frame = j.find("frame");
  if (frame == j.end() || !frame->is_number_integer() || frame->get<std::int64_t>() < 0) {
    why = "\"frame\" needs a whole number, 0 or more";
    return std::nullopt;
  }
  s.iFrame = frame->get<std::int64_t>();
  int kinds = 0;
  // Each contains() adds 0 or 1, so a line with both "mouse" and "key" counts 2 and is refused.
  // The final else below relies on this: with the other three ruled out, it must be one of the two
  // clicks.
  for (const char* k : {"touch", "mouse", "key", "click", "clickText"}) kinds += j.contains(k);
  if (kinds != 1) {
    why = "needs exactly one of \"touch\", \"mouse\", \"key\", \"click\", \"clickText\"";
    return std::nullopt;
  }
  if (auto t = j.find("touch"); t != j.end()) {
    s.eKind = InputStep::Kind::Touch;
    // For a value that is not an object, end() stands in for the lookup. The condition below tests
    // the type and both iterators before it dereferences them, so its order matters.
    auto id = t->is_object() ? t->find("id") : t->end();
    auto phase = t->is_object() ? t->find("phase") : t->end();
    if (!t->is_object() || id == t->end() || !id->is_number_integer() || phase == t->end() ||
        !phase->is_string() || !Number(*t, "x", s.position.x) || !Number(*t, "y", s.position.y)) {
      why = "\"touch\" needs \"id\", \"phase\", \"x\" and \"y\"";
      return std::nullopt;
    }
    s.iId = id->get<int>();
    const std::string p = phase->get<std::string>();
    if (p == "began") {
      s.ePhase = TouchPhase::Began;
    } else if (p == "moved") {
      s.ePhase = TouchPhase::Moved;
    } else if (p == "stationary") {
      s.ePhase = TouchPhase::Stationary;
    } else if (p == "ended") {
      s.ePhase = TouchPhase::Ended;
    } else if (p == "canceled") {
      s.ePhase = TouchPhase::Canceled;
    } else {
      why = "unknown touch phase \"" + p + "\"";
      return std::nullopt;
    }
  } else if (auto m = j.find("mouse"); m != j.end()) {
    s.eKind = InputStep::Kind::Mouse;
    if (!m->is_object() || !Number(*m, "x", s.position.x) || !Number(*m, "y", s.position.y)) {
      why = "\"mouse\" needs \"x\" and \"y\"";
      return std::nullopt;
    }
    // The button is optional; without it iId keeps its default.
    if (auto b = m->find("button"); b != m->end()) {
      if (!b->is_number_integer() || b->get<int>() < 0 || b->get<int>() > 2) {
        why = "\"button\" needs 0, 1 or 2";
        return std::nullopt;
      }
      s.iId = b->get<int>();
    }
    // Without "down" the optional stays empty, and the step moves the mouse without touching a
    // button.
    if (auto d = m->find("down"); d != m->end()) {
      if (!d->is_boolean()) {
        why = "\"down\" needs true or false";
        return std::nullopt;
      }
      s.down = d->get<bool>();
    }
  } else if (auto k = j.find("key"); k != j.end()) {
    s.eKind = InputStep::Kind::Key;
    auto name = k->is_object() ? k->find("name") : k->end();
    auto down = k->is_object() ? k->find("down") : k->end();
    // Unlike for the mouse, "down" is required here, and Apply dereferences it for keys without a
    // check.
    if (!k->is_object() || name == k->end() || !name->is_string() || down == k->end() ||
        !down->is_boolean()) {
      why = "\"key\" needs \"name\" and \"down\"";
      return std::nullopt;
    }
    const std::string n = name->get<std::string>();
    auto it = std::find_if(std::begin(kKeys), std::end(kKeys),
                           [&](const KeyName& kn) { return n == kn.name; });
    if (it == std::end(kKeys)) {
      why = "unknown key \"" + n + "\"";
      return std::nullopt;
    }
    s.eKey = it->code;
    s.down = down->get<bool>();
  } else {
    const bool text = j.contains("clickText");
    const Json& v = text ? j["clickText"] : j["click"];
    if (!v.is_string() || v.get<std::string>().empty()) {
      why = text ? "\"clickText\" needs a text" : "\"click\" needs an object path";
      return std::nullopt;
    }
    s.eKind = text ? InputStep::Kind::ClickText : InputStep::Kind::Click;
    s.strTarget = v.get<std::string>();
  }
  return s;
}

// Replaces no-break spaces with ordinary ones. Both sides of a text comparison go through this, so
// a script can write a plain space where the label has a no-break one.
std::string Blanks(std::string s) {
  const std::string nbsp = "\u00A0";
  for (std::size_t p = s.find(nbsp); p != std::string::npos; p = s.find(nbsp, p + 1))
    s.replace(p, nbsp.size(), " ");
  return s;
}

// The text must already have gone through Blanks. A single Text component has to equal it as a
// whole; part of a label or texts joined from several components do not match.
bool ShowsText(const SceneObject& o, const std::string& text) {
  for (const Text* t : o.GetComponentsInChildren<Text>(false)) {
    if (t->IsActiveAndEnabled() && Blanks(t->GetText()) == text) return true;
  }
  return false;
}

}  // namespace

// One bad line rejects the whole input. Blank lines are skipped but still counted, so the reported
// number is the line's place in the file.
std::optional<std::vector<InputStep>> ParseInputLines(const std::string& strText,
                                                      std::string& strError) {
  std::vector<InputStep> steps;
  std::istringstream in(strText);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    // getline cuts at '\n' only, so the '\r' of a CRLF ending has to be removed here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::string why;
    std::optional<InputStep> s = ParseLine(line, why);
    if (!s) {
      strError = "line " + std::to_string(n) + ": " + why;
      return std::nullopt;
    }
    s->iLine = n;
    steps.push_back(std::move(*s));
  }
  std::stable_sort(steps.begin(), steps.end(),
                   [](const InputStep& a, const InputStep& b) { return a.iFrame < b.iFrame; });
  return steps;
}

std::optional<std::vector<InputStep>> ReadInputFile(const std::filesystem::path& file,
                                                    std::string& strError) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    strError = "cannot read " + file.string();
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseInputLines(text.str(), strError);
}

InputReplay::InputReplay(World& world, std::vector<InputStep> steps)
    : m_rWorld(world), m_kSteps(std::move(steps)) {
  // The hook first runs after a frame has been drawn, so the input for frame 0 has to be queued
  // here.
  InjectFor(0);
  // After each frame's drawing: the input of the next frame.
  m_uHook = world.AddFrameHook(FramePhase::PostDraw, [this] {
    ++m_iFrame;
    InjectFor(m_iFrame);
  });
}

// The hook captures this, so it must be gone before the object is. The World has to outlive the
// replay.
InputReplay::~InputReplay() { m_rWorld.RemoveFrameHook(m_uHook); }

// A click takes two calls: a click at frame 3 begins its touch there, and the call for frame 4
// ends it. Ending both in one batch would make Input report only Ended, with no Began. Releases
// are queued even after an error, while no further steps are applied.
void InputReplay::InjectFor(std::int64_t iFrame) {
  Input& input = m_rWorld.GetInput();
  for (int finger : m_kPendingUps) input.EndTouch(finger);
  m_kPendingUps.clear();
  while (m_strError.empty() && m_uNext < m_kSteps.size() && m_kSteps[m_uNext].iFrame <= iFrame) {
    if (!Apply(m_kSteps[m_uNext])) m_rWorld.Quit();
    ++m_uNext;
  }
}

bool InputReplay::Apply(const InputStep& s) {
  Input& input = m_rWorld.GetInput();
  switch (s.eKind) {
    case InputStep::Kind::Touch:
      switch (s.ePhase) {
        case TouchPhase::Began:
          input.BeginTouch(s.iId, s.position);
          break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
          input.MoveTouch(s.iId, s.position);
          break;
        case TouchPhase::Ended:
          // EndTouch carries no position, so the move comes first to give the ended touch its
          // final place.
          input.MoveTouch(s.iId, s.position);
          input.EndTouch(s.iId);
          break;
        case TouchPhase::Canceled:
          input.CancelTouch(s.iId);
          break;
      }
      return true;
    case InputStep::Kind::Mouse:
      input.SetMousePosition(s.position);
      if (s.down) {
        if (*s.down) {
          input.PressMouseButton(s.iId);
        } else {
          input.ReleaseMouseButton(s.iId);
        }
      }
      return true;
    case InputStep::Kind::Key:
      if (*s.down) {
        input.PressKey(s.eKey);
      } else {
        input.ReleaseKey(s.eKey);
      }
      return true;
    case InputStep::Kind::Click:
    case InputStep::Kind::ClickText: {
      const bool text = s.eKind == InputStep::Kind::ClickText;
      SceneObject* target =
          text ? FindSelectableByText(m_rWorld, s.strTarget) : m_rWorld.Find(s.strTarget);
      // A missing object and one without a RectTransform both leave this empty and end in the same
      // error.
      std::optional<Vector2> at = target != nullptr ? CentreOnScreen(*target) : std::nullopt;
      if (!at) {
        m_strError = "line " + std::to_string(s.iLine) + ": " +
                     (text ? "no active selectable shows \"" : "no object \"") + s.strTarget +
                     "\" at frame " + std::to_string(s.iFrame);
        return false;
      }
      // Each click gets its own finger number, because Input ignores a begin for a finger it
      // already lists; two clicks in one frame thus stay separate touches.
      const int finger = m_iNextClickFinger++;
      input.BeginTouch(finger, *at);
      m_kPendingUps.push_back(finger);
      return true;
    }
  }
  return true;
}

// Takes the middle of the local rectangle, so x 10 with width 100 gives 60, and transforms it to
// world space. With an event camera the point is projected to the screen; without one, world x and
// y are used as screen coordinates directly.
std::optional<Vector2> InputReplay::CentreOnScreen(const SceneObject& kObject) {
  const auto* rt = kObject.GetComponent<RectTransform>();
  if (rt == nullptr) return std::nullopt;
  const Rect r = rt->GetRect();
  const Vector3 world =
      kObject.GetTransform().TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f});
  if (const Camera* cam = EventCameraOf(kObject)) {
    const Vector3 s = cam->WorldToScreenPoint(world);
    return Vector2{s.x, s.y};
  }
  return Vector2{world.x, world.y};
}

// Searches depth first, roots and children in order, and returns the first match. A parent is
// tested before its children, so an outer selectable wins over one nested inside it that shows the
// same text.
SceneObject* InputReplay::FindSelectableByText(World& world, const std::string& strText) {
  const std::string wanted = Blanks(strText);
  std::function<SceneObject*(SceneObject&)> visit = [&](SceneObject& o) -> SceneObject* {
    // An inactive or dying object rules out its whole subtree.
    if (!o.ActiveInHierarchy() || o.IsDestroying()) return nullptr;
    if (const auto* sel = o.GetComponent<Selectable>();
        sel != nullptr && sel->IsActiveAndEnabled() && ShowsText(o, wanted))
      return &o;
    for (int i = 0; i < o.ChildCount(); ++i) {
      if (SceneObject* hit = visit(*o.GetChild(i))) return hit;
    }
    return nullptr;
  };
  for (int i = 0; i < world.RootCount(); ++i) {
    if (SceneObject* hit = visit(*world.GetRoot(i))) return hit;
  }
  return nullptr;
}

}  // namespace platform
