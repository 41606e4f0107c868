/*
 * Collects log messages and draws them in a window, with helper panels hooked in through callback
 * lists. The log listener only appends to a shared queue under a lock; OnUpdate and OnGUI both
 * drain it into entries, which ConsoleWindow then draws. OnStart lets the frame counter and the
 * memory panel add themselves to the lists. Both lists run only while the console is shown, so the
 * frame rate stands still while it is hidden, though messages are still collected.
 */
#include "app/debug/QConsole.h"

#include "app/text/CompositeFormat.h"
#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/env/Profiler.h"
#include "platform_api/scene/World.h"

namespace app {

void QConsole::RegisterFactory() {
  platform::ComponentFactories::RegisterType<QConsole>("QConsole", nullptr);
}

QConsole::QConsole() = default;
// Defined here because the class body knows the two helper types only by forward declaration, and
// the unique_ptr members need them complete.
QConsole::~QConsole() = default;

platform::Color QConsole::ColorOf(platform::LogKind eKind) {
  switch (eKind) {
    case platform::LogKind::Error:
    case platform::LogKind::Exception:
      return platform::Color::Red();
    case platform::LogKind::Warning:
      return platform::Color::Yellow();
    case platform::LogKind::Log:
    case platform::LogKind::Assert:
      break;
  }
  return platform::Color::White();
}

void QConsole::OnCreate() {
  const platform::Screen& s = GetWorld().GetScreen();
  const float w = static_cast<float>(s.Width());
  const float h = static_cast<float>(s.Height());
  // Fills the right half of the screen with a margin of 20: at 1920 x 1080 the rectangle starts at
  // (980, 20) and is 920 x 1040, so it ends at (1900, 1060).
  windowRect = platform::Rect(w * 0.5f + 20.0f, 20.0f, w * 0.5f - 40.0f, h - 40.0f);
  platform::Gui::Of(GetWorld()).Register(*this, [this](platform::Gui& gui) { OnGUI(gui); });
}

void QConsole::OnStart() {
  m_pCounter = std::make_unique<QFPSCounter>(GetWorld());
  m_pCounter->Start(*this);
  m_pMemory = std::make_unique<QMemoryDetector>(GetWorld());
  m_pMemory->Start(*this);
  // The listener may run on any thread: it only queues; the main thread takes the queue.
  auto lock = m_pPendingLock;
  // The listener captures copies of the shared pointers and not the component, so the queue and
  // its mutex stay alive for as long as the listener does.
  auto pending = m_pPending;
  m_pSubscription = std::make_unique<platform::ConsoleSubscription>(
      [lock, pending](const std::string& text, const std::string& stack, platform::LogKind kind) {
        std::lock_guard<std::mutex> guard(*lock);
        pending->push_back({text, stack, kind});
      });
}

void QConsole::OnDestroy() { m_pSubscription.reset(); }

// Swaps the queue out under the lock and moves the messages afterwards, so a logging thread waits
// for no more than a swap. Order is kept, and entries itself needs no lock because the listener
// never touches it.
void QConsole::TakePending() {
  std::vector<ConsoleMessage> taken;
  {
    std::lock_guard<std::mutex> guard(*m_pPendingLock);
    taken.swap(*m_pPending);
  }
  for (ConsoleMessage& m : taken) entries.push_back(std::move(m));
}

void QConsole::OnUpdate(float) {
  TakePending();
  if (GetWorld().GetInput().TouchCount() == 4) showGUI = !showGUI;
}

void QConsole::OnGUI(platform::Gui& gui) {
  // Drains again to pick up what was logged since OnUpdate; this comes before the visibility test,
  // so a hidden console keeps collecting.
  TakePending();
  if (!showGUI) return;
  for (const OnGUICallback& cb : onGUICallbacks) cb(gui);
  if (gui.Button(platform::Rect(10, 10, 100, 50), kClearDataLabel)) {
    GetWorld().GetPrefs().DeleteAll();
    GetWorld().Quit();
  }
  // The returned rectangle is stored because dragging moves the window; without it the next
  // drawing would start from the old place.
  windowRect = gui.LayoutWindow(
      kWindowId, windowRect, [this, &gui](int) { ConsoleWindow(gui); }, "Console");
}

void QConsole::ConsoleWindow(platform::Gui& gui) {
  if (scrollToBottom) {
    // Asks for 100 units per entry, 3000 for 30 entries, to land at or past the end of the list.
    // The result is dropped, so scrollPosition keeps the last manual position for when the toggle
    // is switched off.
    gui.BeginScrollView(platform::Vector2(0.0f, static_cast<float>(entries.size()) * 100.0f));
  } else {
    scrollPosition = gui.BeginScrollView(scrollPosition);
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ConsoleMessage& e = entries[i];
    // Compares with the direct predecessor, drawn or not, and by text alone: A A A B A shows as A
    // B A.
    if (collapse && i > 0 && e.message == entries[i - 1].message) continue;
    gui.SetContentColor(ColorOf(e.type));
    gui.LayoutLabel(e.type == platform::LogKind::Exception ? e.message + " || " + e.stackTrace
                                                           : e.message);
  }
  gui.EndScrollView();
  // Undoes the colour of the last entry, which would otherwise tint the buttons below.
  gui.SetContentColor(platform::Color::White());

  gui.BeginHorizontal();
  if (gui.LayoutButton(clearLabel, platform::GuiLayoutOption::ExpandWidth(false))) entries.clear();
  collapse =
      gui.LayoutToggle(collapse, collapseLabel, platform::GuiLayoutOption::ExpandWidth(false));
  scrollToBottom = gui.LayoutToggle(scrollToBottom, scrollToBottomLabel,
                                    platform::GuiLayoutOption::ExpandWidth(false));
  gui.EndHorizontal();

  gui.DragWindow(platform::Rect(0, 0, 10000, 30));
  for (const OnUpdateCallback& cb : onUpdateCallbacks) cb();
}

// ---------------------------------------------------------------- frame counter

void QFPSCounter::Start(QConsole& console) {
  // The stored callbacks hold a bare this; that works because the console owns both the lists and
  // the counter.
  console.onGUICallbacks.push_back([this](platform::Gui& gui) { Draw(gui); });
  console.onUpdateCallbacks.push_back([this] { Count(); });
}

void QFPSCounter::Count() {
  ++frameCount;
  rateDuration += m_rWorld.GetTime().DeltaTime();
  // Averages over a little more than half a second, which also keeps the divisor above zero. With
  // steps of 0.03125 s the sum passes 0.5 at the 17th call, and 17 / 0.53125 gives 32; fractions
  // are cut off.
  if (rateDuration > 0.5f) {
    fps = static_cast<int>(static_cast<float>(frameCount) / rateDuration);
    frameCount = 0;
    rateDuration = 0.0f;
  }
}

void QFPSCounter::Draw(platform::Gui& gui) const {
  const platform::Color saved = gui.ContentColor();
  gui.SetContentColor(platform::Color::White());
  gui.Label(platform::Rect(60, 80, 120, 20), "fps:" + std::to_string(fps));
  gui.SetContentColor(saved);
}

// ---------------------------------------------------------------- memory panel

void QMemoryDetector::Start(QConsole& console) {
  console.onGUICallbacks.push_back([this](platform::Gui& gui) { Draw(gui); });
}

void QMemoryDetector::Draw(platform::Gui& gui) const {
  const platform::MemoryFigures f = platform::Profiler::Of(m_rWorld).Read();
  const struct {
    const char* format;
    std::int64_t bytes;
  } lines[] = {
      {"Alloc Memory : {0}M", f.iAllocated},        {"Reserved Memory : {0}M", f.iReserved},
      {"Unused Reserved: {0}M", f.iUnusedReserved}, {"Resident Memory : {0}M", f.iResident},
      {"Peak Resident : {0}M", f.iPeakResident},
  };
  float y = 100.0f;
  for (const auto& line : lines) {
    // 250,000,000 bytes come out as about 250.
    const float megabytes = static_cast<float>(line.bytes) * kByteToM;
    gui.Label(platform::Rect(60, y, 200, 20), CompositeFormat(line.format, {megabytes}));
    y += 20.0f;
  }
}

}  // namespace app
