// The main component: on the root object of the first scene it adapts the screen and the UI root
// to the device, waits for the network, initialises the platform bridge and sends "StartUp",
// whose receiver (AppCmds) registers the managers. Afterwards it runs the idle-time memory release
// and hands the back key to the platform bridge.
#pragma once

#include <functional>
#include <memory>

#include "app/config/GameMode.h"
#include "app/script/UpdateScreen.h"
#include "platform_api/assets/Sprite.h"
#include "platform_api/routine/Routine.h"
#include "platform_api/scene/Component.h"

namespace app {

class GameMain : public platform::Component {
 public:
  // Devices with less system memory (MB) are low-memory devices.
  static inline int nLowMemory = 1536;

  // The live main component (set on creation, never cleared while it lives).
  static GameMain* Instance() { return s_kInstance.Get(); }
  static void SetInstance(GameMain* pMain) { s_kInstance = pMain; }

  // Seconds without a touch since the last touch or release.
  float clearInterval = 0.0f;

  // The update screen of the first scene.
  UpdateScreen* HotupdateUI() const { return m_HotupdateUI.Get(); }
  void SetHotupdateUI(UpdateScreen* pScreen) { m_HotupdateUI = pScreen; }
  // The build mode every part of the client asks for (REL in this build).
  GameMode GetGameMode() const { return CurrentGameMode(); }
  bool UseAssetsBundle() const { return true; }

  // Releases cached window templates and sprites, unreferenced assets and script garbage.
  void ReleaseMemory();
  // The resource loader reads from the packaged streaming folder.
  void SetResourceLoadType();

  // Scene-set fields nothing reads.
  GameMode m_gameMode = GameMode::REL;
  bool m_useAssetsBundle = true;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate(float dt) override;
  void OnLowMemory() override;

 private:
  // One pass of the start-up routine.
  platform::Routine GameStart();
  void AdaptToNotch();

  static inline platform::Ref<GameMain> s_kInstance;
  platform::Ref<UpdateScreen> m_HotupdateUI;
  std::function<bool(const std::shared_ptr<platform::Sprite>&)> m_kSpriteKeep;
};

}  // namespace app
