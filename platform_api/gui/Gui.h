// Immediate-mode drawing: components register a drawing step, which runs in the frame's Draw
// phase, once per pass (one pass per frame unless set otherwise), while its component is active
// and enabled. A step calls the controls below; each call is recorded as a GuiCommand with its
// place on the screen, so the frame's drawing can be checked (nothing is rendered).
//
// GUI coordinates: pixels from the top-left corner of the screen, y down. Controls take input
// from the World's input snapshot: a button or toggle is clicked in the first pass of a frame in
// which the primary mouse button went up (or a touch ended) inside it, the first control drawn
// there taking the click. A window moves while the mouse, pressed inside its drag strip, is
// held. Layout controls (Layout*, areas, scroll views, horizontal groups) are placed one below
// or beside the other with an estimated text size; the estimate is not a renderer's exact size.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform_api/core/Object.h"
#include "platform_api/gui/RichText.h"
#include "platform_api/math/Color.h"
#include "platform_api/math/Rect.h"
#include "platform_api/math/Vector.h"

namespace platform {

class Component;
class World;

struct GuiStyle {
  static constexpr int kDefaultFontSize = 14;
  int iFontSize = 0;  // 0: kDefaultFontSize
  Color textColor = Color::White();
  bool bRichText = true;
  int FontSize() const { return iFontSize > 0 ? iFontSize : kDefaultFontSize; }
};

struct GuiContent {
  std::string strText;
  std::string strTooltip;
  GuiContent() = default;
  GuiContent(std::string text, std::string tooltip = {})
      : strText(std::move(text)), strTooltip(std::move(tooltip)) {}
  GuiContent(const char* text) : strText(text) {}
};

struct GuiLayoutOption {
  bool bExpandWidth = true;
  float fWidth = -1.0f;  // fixed width when >= 0
  static GuiLayoutOption ExpandWidth(bool b) {
    GuiLayoutOption o;
    o.bExpandWidth = b;
    return o;
  }
};

enum class GuiCommandKind {
  Label,
  Button,
  Toggle,
  Window,
  EndWindow,
  DragWindow,
  BeginArea,
  EndArea,
  BeginScrollView,
  EndScrollView,
  BeginHorizontal,
  EndHorizontal,
};

const char* GuiCommandKindName(GuiCommandKind eKind);

struct GuiCommand {
  GuiCommandKind eKind = GuiCommandKind::Label;
  int iPass = 0;
  Rect rect;            // on the screen, GUI coordinates
  std::string strText;  // as given, markup included
  std::string strTooltip;
  std::vector<RichTextRun> runs;  // the visible text (markup applied when the style takes it)
  int iFontSize = GuiStyle::kDefaultFontSize;
  Color color;           // content colour x style text colour
  bool bValue = false;   // a toggle's state after the call; a button's click
  Vector2 scroll{};      // a scroll view's position
  int iWindowId = 0;     // the window drawn or dragged
  std::string strOwner;  // type name of the component whose step drew it

  std::string PlainText() const;
};

class Gui {
 public:
  using Step = std::function<void(Gui&)>;
  using WindowFunction = std::function<void(int iWindowId)>;

  explicit Gui(World& world);
  ~Gui();
  Gui(const Gui&) = delete;
  Gui& operator=(const Gui&) = delete;
  static Gui& Of(World& world);

  // The step runs while the owner is alive, active and enabled, in registration order.
  void Register(Component& owner, Step step);
  void SetPassesPerFrame(int iPasses);  // at least 1
  int PassesPerFrame() const { return m_iPasses; }

  // --- what was drawn: every pass of the current (or last) frame ---
  const std::vector<GuiCommand>& Commands() const { return m_kCommands; }
  std::vector<GuiCommand> CommandsOf(GuiCommandKind eKind, int iPass = 0) const;
  // The first command of the pass whose plain text equals the text, or null.
  const GuiCommand* FindText(std::string_view text, int iPass = 0) const;
  std::uint64_t PassCount() const { return m_uPassCount; }

  // --- state during a pass ---
  int Pass() const { return m_iPass; }
  Color ContentColor() const { return m_kContentColor; }
  void SetContentColor(Color c) { m_kContentColor = c; }

  // --- controls at a given place (relative to the current area or window) ---
  void Label(const Rect& r, const GuiContent& content, const GuiStyle* pStyle = nullptr);
  bool Button(const Rect& r, const GuiContent& content, const GuiStyle* pStyle = nullptr);
  bool Toggle(const Rect& r, bool bValue, const GuiContent& content,
              const GuiStyle* pStyle = nullptr);
  // Draws a window and its contents (fn); returns its new place (moved by a drag).
  Rect Window(int iId, const Rect& r, const WindowFunction& fn, const GuiContent& title);
  // Inside a window: a strip (relative to the window) that drags it.
  void DragWindow(const Rect& r);

  // --- layout controls ---
  void BeginArea(const Rect& r);
  void EndArea();
  void LayoutLabel(const GuiContent& content, const GuiStyle* pStyle = nullptr,
                   GuiLayoutOption opt = {});
  bool LayoutButton(const GuiContent& content, GuiLayoutOption opt = {},
                    const GuiStyle* pStyle = nullptr);
  bool LayoutToggle(bool bValue, const GuiContent& content, GuiLayoutOption opt = {},
                    const GuiStyle* pStyle = nullptr);
  // A window whose contents are laid out; returns its new place.
  Rect LayoutWindow(int iId, const Rect& r, const WindowFunction& fn, const GuiContent& title);
  Vector2 BeginScrollView(Vector2 scroll);
  void EndScrollView();
  void BeginHorizontal();
  void EndHorizontal();

 private:
  struct Group {
    Rect rect;         // on the screen
    Vector2 origin{};  // where its children's (0, 0) lies on the screen
    bool bHorizontal = false;
    float fCursor = 0;  // used extent along the direction
    float fCross = 0;   // largest extent across (horizontal groups)
    GuiCommandKind eEnd = GuiCommandKind::EndArea;
    std::size_t uCommand = 0;  // the command that began it (scroll views are sized at their end)
  };
  struct Entry {
    Ref<Component> owner;
    Step step;
  };

  void RunFrame();
  void RunPass(int iPass);
  GuiCommand& Record(GuiCommandKind eKind, const Rect& r, const GuiContent& content,
                     const GuiStyle* pStyle);
  Rect Place(const Rect& r) const;  // relative to the innermost group -> screen
  Rect NextLayoutRect(const GuiContent& content, const GuiStyle* pStyle, GuiLayoutOption opt,
                      bool bControl);
  bool TakeClick(const Rect& screenRect);
  Vector2 GuiMouse() const;
  void PushGroup(Group g);
  void PopGroup(GuiCommandKind eEnd);

  World& m_rWorld;
  std::vector<Entry> m_kEntries;
  std::vector<GuiCommand> m_kCommands;
  std::vector<Group> m_kGroups;
  std::vector<int> m_kWindows;            // ids of the windows being drawn
  std::map<int, Vector2> m_kWindowShift;  // this pass's drag shift per window
  int m_iPasses = 1;
  int m_iPass = 0;
  std::uint64_t m_uPassCount = 0;
  Color m_kContentColor;
  std::string m_strOwner;
  bool m_bClickTaken = false;
  int m_iDragWindow = 0;
  bool m_bDragging = false;
  Vector2 m_kDragLast{};
};

}  // namespace platform
