#include "platform_api/gui/Gui.h"

#include <algorithm>
#include <exception>

#include "platform_api/log/Console.h"
#include "platform_api/scene/Component.h"
#include "platform_api/scene/World.h"

namespace platform {
namespace {

constexpr float kWindowTitleHeight = 20.0f;
constexpr float kToggleBoxWidth = 20.0f;

bool Contains(const Rect& r, Vector2 p) {
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

int CodePoints(std::string_view s) {
  int n = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

// Estimated size of a text: every code point half a font size wide, plus padding.
Vector2 TextSize(const std::string& plain, int fontSize) {
  int lines = 1;
  int widest = 0;
  int current = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= plain.size(); ++i) {
    if (i == plain.size() || plain[i] == '\n') {
      current = CodePoints(std::string_view(plain).substr(start, i - start));
      widest = std::max(widest, current);
      if (i < plain.size()) ++lines;
      start = i + 1;
    }
  }
  return {static_cast<float>(widest) * fontSize * 0.5f + 8.0f,
          static_cast<float>(lines) * (fontSize + 4) + 4.0f};
}

}  // namespace

const char* GuiCommandKindName(GuiCommandKind eKind) {
  switch (eKind) {
    case GuiCommandKind::Label:
      return "Label";
    case GuiCommandKind::Button:
      return "Button";
    case GuiCommandKind::Toggle:
      return "Toggle";
    case GuiCommandKind::Window:
      return "Window";
    case GuiCommandKind::EndWindow:
      return "EndWindow";
    case GuiCommandKind::DragWindow:
      return "DragWindow";
    case GuiCommandKind::BeginArea:
      return "BeginArea";
    case GuiCommandKind::EndArea:
      return "EndArea";
    case GuiCommandKind::BeginScrollView:
      return "BeginScrollView";
    case GuiCommandKind::EndScrollView:
      return "EndScrollView";
    case GuiCommandKind::BeginHorizontal:
      return "BeginHorizontal";
    case GuiCommandKind::EndHorizontal:
      return "EndHorizontal";
  }
  return "?";
}

std::string GuiCommand::PlainText() const {
  std::string out;
  for (const RichTextRun& r : runs) out += r.strText;
  return out;
}

Gui::Gui(World& world) : m_rWorld(world) {
  m_rWorld.AddFrameHook(FramePhase::Draw, [this] { RunFrame(); });
}

Gui::~Gui() = default;  // the World drops its hooks itself

Gui& Gui::Of(World& world) { return world.Service<Gui>(); }

void Gui::Register(Component& owner, Step step) {
  if (step) m_kEntries.push_back({Ref<Component>(&owner), std::move(step)});
}

void Gui::SetPassesPerFrame(int iPasses) { m_iPasses = std::max(1, iPasses); }

std::vector<GuiCommand> Gui::CommandsOf(GuiCommandKind eKind, int iPass) const {
  std::vector<GuiCommand> out;
  for (const GuiCommand& c : m_kCommands) {
    if (c.eKind == eKind && c.iPass == iPass) out.push_back(c);
  }
  return out;
}

const GuiCommand* Gui::FindText(std::string_view text, int iPass) const {
  for (const GuiCommand& c : m_kCommands) {
    if (c.iPass == iPass && c.PlainText() == text) return &c;
  }
  return nullptr;
}

void Gui::RunFrame() {
  std::erase_if(m_kEntries, [](const Entry& e) { return !e.owner.IsAlive(); });
  m_kCommands.clear();
  const Input& in = m_rWorld.GetInput();
  if (m_bDragging && !in.GetMouseButton(0) && !in.GetMouseButtonUp(0)) m_bDragging = false;
  for (int p = 0; p < m_iPasses; ++p) RunPass(p);
  m_iPass = 0;
}

void Gui::RunPass(int iPass) {
  m_iPass = iPass;
  m_bClickTaken = false;
  m_kWindowShift.clear();
  const Screen& screen = m_rWorld.GetScreen();
  const Group base{
      Rect(0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())),
      {0, 0},
      false,
      0,
      0,
      GuiCommandKind::EndArea,
      0};
  const std::vector<Entry> entries = m_kEntries;
  for (const Entry& e : entries) {
    Component* owner = e.owner.Get();
    if (owner == nullptr || !owner->IsActiveAndEnabled()) continue;
    m_kGroups.assign(1, base);
    m_kWindows.clear();
    m_kContentColor = Color::White();
    m_strOwner = owner->TypeName();
    try {
      e.step(*this);
    } catch (const std::exception& ex) {
      Console::LogException(m_strOwner + ".OnGUI threw: " + ex.what());
    } catch (...) {
      Console::LogException(m_strOwner + ".OnGUI threw: unknown exception");
    }
  }
  m_kGroups.clear();
  m_kWindows.clear();
  ++m_uPassCount;
}

Vector2 Gui::GuiMouse() const {
  const Vector3 m = m_rWorld.GetInput().MousePosition();
  return {m.x, static_cast<float>(m_rWorld.GetScreen().Height()) - m.y};
}

bool Gui::TakeClick(const Rect& screenRect) {
  if (m_iPass != 0 || m_bClickTaken) return false;
  const Input& in = m_rWorld.GetInput();
  const float h = static_cast<float>(m_rWorld.GetScreen().Height());
  bool hit = in.GetMouseButtonUp(0) && Contains(screenRect, GuiMouse());
  for (const Touch& t : in.Touches()) {
    if (!hit && t.ePhase == TouchPhase::Ended &&
        Contains(screenRect, {t.position.x, h - t.position.y}))
      hit = true;
  }
  if (hit) m_bClickTaken = true;
  return hit;
}

Rect Gui::Place(const Rect& r) const {
  const Vector2 o = m_kGroups.empty() ? Vector2{} : m_kGroups.back().origin;
  return {o.x + r.x, o.y + r.y, r.width, r.height};
}

GuiCommand& Gui::Record(GuiCommandKind eKind, const Rect& r, const GuiContent& content,
                        const GuiStyle* pStyle) {
  const GuiStyle style = pStyle != nullptr ? *pStyle : GuiStyle{};
  GuiCommand c;
  c.eKind = eKind;
  c.iPass = m_iPass;
  c.rect = r;
  c.strText = content.strText;
  c.strTooltip = content.strTooltip;
  c.iFontSize = style.FontSize();
  c.color = m_kContentColor * style.textColor;
  if (style.bRichText) {
    c.runs = ParseRichText(content.strText, c.color);
  } else if (!content.strText.empty()) {
    c.runs.push_back({content.strText, c.color, false, false, 0});
  }
  c.iWindowId = m_kWindows.empty() ? 0 : m_kWindows.back();
  c.strOwner = m_strOwner;
  m_kCommands.push_back(std::move(c));
  return m_kCommands.back();
}

void Gui::Label(const Rect& r, const GuiContent& content, const GuiStyle* pStyle) {
  Record(GuiCommandKind::Label, Place(r), content, pStyle);
}

bool Gui::Button(const Rect& r, const GuiContent& content, const GuiStyle* pStyle) {
  const Rect s = Place(r);
  const bool clicked = TakeClick(s);
  Record(GuiCommandKind::Button, s, content, pStyle).bValue = clicked;
  return clicked;
}

bool Gui::Toggle(const Rect& r, bool bValue, const GuiContent& content, const GuiStyle* pStyle) {
  const Rect s = Place(r);
  const bool v = TakeClick(s) ? !bValue : bValue;
  Record(GuiCommandKind::Toggle, s, content, pStyle).bValue = v;
  return v;
}

void Gui::PushGroup(Group g) { m_kGroups.push_back(g); }

void Gui::PopGroup(GuiCommandKind eEnd) {
  if (m_kGroups.size() <= 1 || m_kGroups.back().eEnd != eEnd) {
    Console::LogError(std::string("GUI: ") + GuiCommandKindName(eEnd) + " without its begin");
    return;
  }
  const Group g = m_kGroups.back();
  m_kGroups.pop_back();
  Group& parent = m_kGroups.back();
  float extent = 0;
  if (eEnd == GuiCommandKind::EndHorizontal) {
    extent = g.fCross;
  } else if (eEnd == GuiCommandKind::EndScrollView) {
    extent = std::min(g.fCursor, g.rect.height);
    m_kCommands[g.uCommand].rect.height = extent;
  } else {
    return;  // areas and windows are placed, not laid out
  }
  if (parent.bHorizontal) {
    parent.fCursor += g.rect.width;
    parent.fCross = std::max(parent.fCross, extent);
  } else {
    parent.fCursor += extent;
  }
  Record(eEnd, Rect(g.rect.x, g.rect.y, g.rect.width, extent), {}, nullptr);
}

Rect Gui::NextLayoutRect(const GuiContent& content, const GuiStyle* pStyle, GuiLayoutOption opt,
                         bool bControl) {
  const GuiStyle style = pStyle != nullptr ? *pStyle : GuiStyle{};
  const std::string plain = style.bRichText ? StripRichText(content.strText) : content.strText;
  Vector2 size = TextSize(plain, style.FontSize());
  if (bControl) size.x += kToggleBoxWidth;
  Group& g = m_kGroups.back();
  Rect r;
  if (g.bHorizontal) {
    r = Rect(g.rect.x + g.fCursor, g.rect.y, opt.fWidth >= 0 ? opt.fWidth : size.x, size.y);
    g.fCursor += r.width;
    g.fCross = std::max(g.fCross, size.y);
  } else {
    const float w = opt.fWidth >= 0 ? opt.fWidth : (opt.bExpandWidth ? g.rect.width : size.x);
    r = Rect(g.rect.x, g.rect.y + g.fCursor, w, size.y);
    g.fCursor += size.y;
  }
  // Scroll views shift their contents by the scroll position.
  r.x += g.origin.x - g.rect.x;
  r.y += g.origin.y - g.rect.y;
  return r;
}

void Gui::LayoutLabel(const GuiContent& content, const GuiStyle* pStyle, GuiLayoutOption opt) {
  Record(GuiCommandKind::Label, NextLayoutRect(content, pStyle, opt, false), content, pStyle);
}

bool Gui::LayoutButton(const GuiContent& content, GuiLayoutOption opt, const GuiStyle* pStyle) {
  const Rect s = NextLayoutRect(content, pStyle, opt, false);
  const bool clicked = TakeClick(s);
  Record(GuiCommandKind::Button, s, content, pStyle).bValue = clicked;
  return clicked;
}

bool Gui::LayoutToggle(bool bValue, const GuiContent& content, GuiLayoutOption opt,
                       const GuiStyle* pStyle) {
  const Rect s = NextLayoutRect(content, pStyle, opt, true);
  const bool v = TakeClick(s) ? !bValue : bValue;
  Record(GuiCommandKind::Toggle, s, content, pStyle).bValue = v;
  return v;
}

void Gui::BeginArea(const Rect& r) {
  const Rect s = Place(r);
  Record(GuiCommandKind::BeginArea, s, {}, nullptr);
  PushGroup({s, {s.x, s.y}, false, 0, 0, GuiCommandKind::EndArea, m_kCommands.size() - 1});
}

void Gui::EndArea() {
  if (m_kGroups.size() <= 1 || m_kGroups.back().eEnd != GuiCommandKind::EndArea) {
    Console::LogError("GUI: EndArea without its begin");
    return;
  }
  const Rect r = m_kGroups.back().rect;
  m_kGroups.pop_back();
  Record(GuiCommandKind::EndArea, r, {}, nullptr);
}

Vector2 Gui::BeginScrollView(Vector2 scroll) {
  Group& parent = m_kGroups.back();
  Rect s;
  if (parent.bHorizontal) {
    s = Rect(parent.rect.x + parent.fCursor, parent.rect.y, parent.rect.width - parent.fCursor,
             parent.rect.height);
  } else {
    s = Rect(parent.rect.x, parent.rect.y + parent.fCursor, parent.rect.width,
             parent.rect.height - parent.fCursor);
  }
  s.x += parent.origin.x - parent.rect.x;
  s.y += parent.origin.y - parent.rect.y;
  s.height = std::max(0.0f, s.height);
  Record(GuiCommandKind::BeginScrollView, s, {}, nullptr).scroll = scroll;
  PushGroup({s,
             {s.x - scroll.x, s.y - scroll.y},
             false,
             0,
             0,
             GuiCommandKind::EndScrollView,
             m_kCommands.size() - 1});
  return scroll;
}

void Gui::EndScrollView() { PopGroup(GuiCommandKind::EndScrollView); }

void Gui::BeginHorizontal() {
  Group& parent = m_kGroups.back();
  Rect s = parent.bHorizontal
               ? Rect(parent.rect.x + parent.fCursor, parent.rect.y, 0, 0)
               : Rect(parent.rect.x, parent.rect.y + parent.fCursor, parent.rect.width, 0);
  s.x += parent.origin.x - parent.rect.x;
  s.y += parent.origin.y - parent.rect.y;
  Record(GuiCommandKind::BeginHorizontal, s, {}, nullptr);
  PushGroup({s, {s.x, s.y}, true, 0, 0, GuiCommandKind::EndHorizontal, m_kCommands.size() - 1});
}

void Gui::EndHorizontal() { PopGroup(GuiCommandKind::EndHorizontal); }

Rect Gui::Window(int iId, const Rect& r, const WindowFunction& fn, const GuiContent& title) {
  Record(GuiCommandKind::Window, r, title, nullptr).iWindowId = iId;
  const std::size_t index = m_kCommands.size() - 1;
  PushGroup({r, {r.x, r.y}, false, kWindowTitleHeight, 0, GuiCommandKind::EndWindow, index});
  m_kWindows.push_back(iId);
  const std::size_t depth = m_kGroups.size();
  if (fn) fn(iId);
  // Groups the window function left open are closed with it.
  if (m_kGroups.size() >= depth) m_kGroups.resize(depth - 1);
  m_kWindows.pop_back();
  const Vector2 shift = m_kWindowShift[iId];
  const Rect moved(r.x + shift.x, r.y + shift.y, r.width, r.height);
  m_kCommands[index].rect = moved;
  Record(GuiCommandKind::EndWindow, moved, {}, nullptr).iWindowId = iId;
  return moved;
}

Rect Gui::LayoutWindow(int iId, const Rect& r, const WindowFunction& fn, const GuiContent& title) {
  return Window(iId, r, fn, title);
}

void Gui::DragWindow(const Rect& r) {
  if (m_kWindows.empty()) {
    Console::LogError("GUI: DragWindow outside a window");
    return;
  }
  const int id = m_kWindows.back();
  const Rect s = Place(r);
  Record(GuiCommandKind::DragWindow, s, {}, nullptr).iWindowId = id;
  if (m_iPass != 0) return;
  const Input& in = m_rWorld.GetInput();
  const Vector2 mouse = GuiMouse();
  if (m_bDragging && m_iDragWindow == id) {
    m_kWindowShift[id] = m_kWindowShift[id] + (mouse - m_kDragLast);
    m_kDragLast = mouse;
    if (!in.GetMouseButton(0)) m_bDragging = false;
  } else if (in.GetMouseButtonDown(0) && Contains(s, mouse)) {
    m_bDragging = true;
    m_iDragWindow = id;
    m_kDragLast = mouse;
  }
}

}  // namespace platform
