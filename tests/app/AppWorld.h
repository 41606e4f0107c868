// A world with the root object "GameMain" (tagged "GameMain"), a manual clock and folders in a
// temporary folder, and a fresh facade; plus a capture of console lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/app/TempFolder.h"
#include "app/core/AppFacade.h"
#include "platform_api/log/Console.h"
#include "platform_api/scene/World.h"
#include "platform_api/time/Clock.h"

namespace app::test {

struct ConsoleLine {
  std::string text;
  platform::LogKind kind;
};

// Collects console lines and keeps stderr quiet for its lifetime.
class ConsoleLines {
 public:
  ConsoleLines()
      : m_bEcho(platform::Console::Echo()),
        m_kSub([this](const std::string& t, const std::string&, platform::LogKind k) {
          m_kLines.push_back({t, k});
        }) {
    platform::Console::SetEcho(false);
  }
  ~ConsoleLines() { platform::Console::SetEcho(m_bEcho); }
  const std::vector<ConsoleLine>& Lines() const { return m_kLines; }
  void Clear() { m_kLines.clear(); }
  bool Has(const std::string& text, platform::LogKind kind) const {
    for (const ConsoleLine& l : m_kLines)
      if (l.text == text && l.kind == kind) return true;
    return false;
  }

 private:
  bool m_bEcho;
  std::vector<ConsoleLine> m_kLines;
  platform::ConsoleSubscription m_kSub;
};

class AppWorld {
 public:
  explicit AppWorld(platform::LocalTime start = platform::LocalTime{2024, 3, 5, 7, 8, 9, 1234567})
      : m_pClock(std::make_shared<platform::ManualClock>(start)) {
    AppFacade::ResetInstance();
    platform::WorldOptions options;
    options.folders.data = m_kTmp / "data";
    options.folders.streaming = m_kTmp / "data/StreamingAssets";
    options.folders.persistent = m_kTmp / "persistent";
    options.clock = m_pClock;
    m_pWorld = std::make_unique<platform::World>(options);
    m_pRoot = m_pWorld->CreateObject("GameMain");
    m_pRoot->SetTag("GameMain");
  }
  ~AppWorld() {
    m_pWorld.reset();
    AppFacade::ResetInstance();
  }

  platform::World& World() { return *m_pWorld; }
  platform::SceneObject* Root() { return m_pRoot; }
  platform::ManualClock& Clock() { return *m_pClock; }
  const TempFolder& Tmp() const { return m_kTmp; }
  std::string Persistent() const { return m_kTmp / "persistent"; }
  void Frame() { m_pWorld->Step(1.0 / 30.0); }

 private:
  TempFolder m_kTmp;
  std::shared_ptr<platform::ManualClock> m_pClock;
  std::unique_ptr<platform::World> m_pWorld;
  platform::SceneObject* m_pRoot = nullptr;
};

}  // namespace app::test
