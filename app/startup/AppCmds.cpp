/*
 * Brings the application up in two stages around the hot update. The start-up message adds the
 * managers needed to load content, then passes a callback to the patching component; only that
 * callback adds audio, scripts and the window host, so they start on updated content. Code running
 * before it must expect a null LuaManager.
 */
#include "app/startup/AppCmds.h"

#include "app/assets/AssetBundleManager.h"
#include "app/assets/ResourceManager.h"
#include "app/audio/AudioManager.h"
#include "app/core/AppFacade.h"
#include "app/core/NotiConst.h"
#include "app/debug/FPS.h"
#include "app/log/LogManager.h"
#include "app/script/LuaManager.h"
#include "app/startup/GameMain.h"
#include "app/startup/PlatformServices.h"
#include "app/tables/DataManager.h"
#include "app/windows/AppView.h"

namespace app {

AppCmds::AppCmds() : m_kMsgList{NotiConst::START_UP} {
  AppFacade::Instance().Controller().RegisterCommands(*this, m_kMsgList);
}

void AppCmds::OnMessage(IMessage& message) {
  if (message.Name() == NotiConst::START_UP) OnStartup();
}

void AppCmds::RegisterCommand(const std::string& strName) {
  AppFacade::Instance().Controller().RegisterCommands(*this, {strName});
}

void AppCmds::RemoveCommand(const std::string& strName) {
  AppFacade::Instance().Controller().RemoveCommands(*this, {strName});
}

// Covers the names in m_kMsgList only; a name added through RegisterCommand needs its own
// RemoveCommand.
void AppCmds::Dispose() { AppFacade::Instance().Controller().RemoveCommands(*this, m_kMsgList); }

void AppCmds::OnStartup() {
  AppFacade& facade = AppFacade::Instance();
  facade.AddManager<LogManager>();
  facade.AddManager<AssetBundleManager>();
  facade.AddManager<ResourceManager>();
  facade.AddManager<DataManager>();
  PlatformServices::RegisterNetworkManagers();

  platform::SceneObject* root = facade.AppGameMgr();
  if (root == nullptr) return;
  IHotUpdate* patching = PlatformServices::HotUpdate(*root);
  // Without a root object or a patching component start-up ends here, and the second stage does
  // not run.
  if (patching == nullptr) return;
  GameMain* main = GameMain::Instance();
  platform::Ref<UpdateScreen> screen(main != nullptr ? main->HotupdateUI() : nullptr);
  patching->SetUIScript(screen.Get());
  // The callback may run much later, so it holds a Ref to the screen and fetches the facade and
  // root object afresh.
  patching->StartPatching([screen] {
    AppFacade& f = AppFacade::Instance();
    f.AddManager<AudioManager>();
    if (LuaManager* lua = f.AddManager<LuaManager>()) lua->SetUIScript(screen.Get());
    if (platform::SceneObject* r = f.AppGameMgr()) r->GetOrAddComponent<AppView>();
    FPS::avgCalDuration = 0.0f;
  });
}

}  // namespace app
