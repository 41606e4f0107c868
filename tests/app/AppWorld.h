// A world with the root object "GameMain" (tagged "GameMain"), a manual clock and folders in a
// temporary folder, and a fresh facade. Including it brings the console capture along.
#pragma once

#include <memory>
#include <string>

#include "tests/app/TempFolder.h"
#include "app/core/AppFacade.h"
#include "platform_api/scene/World.h"
#include "platform_api/time/Clock.h"
#include "tests/common/ConsoleCapture.h"

namespace app::test {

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
