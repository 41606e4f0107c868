// On-screen console of the engine's log messages, opened and closed by a four-finger touch, with
// a frame counter (QFPSCounter), a memory panel (QMemoryDetector) and a button that clears every
// stored preference and quits. A scene carries the component.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform_api/gui/Gui.h"
#include "platform_api/log/Console.h"
#include "platform_api/math/Rect.h"
#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"

namespace app {

class QFPSCounter;
class QMemoryDetector;

class QConsole : public platform::Component {
 public:
  struct ConsoleMessage {
    std::string message;
    std::string stackTrace;
    platform::LogKind type = platform::LogKind::Log;
  };
  // Drawing steps get the drawing in progress; update steps run at the end of each console
  // window drawing.
  using OnGUICallback = std::function<void(platform::Gui&)>;
  using OnUpdateCallback = std::function<void()>;

  static constexpr int kWindowId = 123456;
  static constexpr const char* kClearDataLabel = "清空数据";

  QConsole();
  ~QConsole() override;

  std::vector<ConsoleMessage> entries;
  bool showGUI = false;
  bool scrollToBottom = true;
  bool collapse = false;
  platform::Vector2 scrollPosition{};
  platform::Rect windowRect;
  platform::GuiContent clearLabel{"Clear", "Clear the contents of the console."};
  platform::GuiContent collapseLabel{"Collapse", "Hide repeated messages."};
  platform::GuiContent scrollToBottomLabel{"ScrollToBottom", "Scroll bar always at bottom"};
  std::vector<OnGUICallback> onGUICallbacks;
  std::vector<OnUpdateCallback> onUpdateCallbacks;

  QFPSCounter* FpsCounter() const { return m_pCounter.get(); }
  QMemoryDetector* MemoryDetector() const { return m_pMemory.get(); }

  // The colour an entry of the kind is drawn in: errors and exceptions red, warnings yellow,
  // the rest white.
  static platform::Color ColorOf(platform::LogKind eKind);
  // Makes the component available to scenes and templates as "QConsole".
  static void RegisterFactory();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate(float dt) override;
  void OnDestroy() override;

 private:
  void OnGUI(platform::Gui& gui);
  void ConsoleWindow(platform::Gui& gui);
  void TakePending();

  std::unique_ptr<QFPSCounter> m_pCounter;
  std::unique_ptr<QMemoryDetector> m_pMemory;
  std::unique_ptr<platform::ConsoleSubscription> m_pSubscription;
  // Messages logged on other threads wait here for the main thread.
  std::shared_ptr<std::mutex> m_pPendingLock = std::make_shared<std::mutex>();
  std::shared_ptr<std::vector<ConsoleMessage>> m_pPending =
      std::make_shared<std::vector<ConsoleMessage>>();
};

// Frames per second counted per console drawing.
class QFPSCounter {
 public:
  explicit QFPSCounter(platform::World& world) : m_rWorld(world) {}
  void Start(QConsole& console);
  void Count();
  void Draw(platform::Gui& gui) const;

  int frameCount = 0;
  float rateDuration = 0.0f;
  int fps = 0;

 private:
  platform::World& m_rWorld;
};

// Five memory lines in megabytes (10^6 bytes).
class QMemoryDetector {
 public:
  static constexpr float kByteToM = 0.000001f;
  explicit QMemoryDetector(platform::World& world) : m_rWorld(world) {}
  void Start(QConsole& console);
  void Draw(platform::Gui& gui) const;

 private:
  platform::World& m_rWorld;
};

}  // namespace app
