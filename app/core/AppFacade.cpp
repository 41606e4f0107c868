#include "app/core/AppFacade.h"

#include <memory>

#include "app/core/Base.h"
#include "app/core/NotiConst.h"
#include "app/core/View.h"
#include "app/log/LogManager.h"
#include "app/startup/AppCmds.h"
#include "platform_api/render/Graphics.h"
#include "platform_api/scene/World.h"

namespace app {

namespace {

std::unique_ptr<AppFacade>& Slot() {
  static std::unique_ptr<AppFacade> instance;
  return instance;
}

}  // namespace

AppFacade::AppFacade() { InitFramework(); }

AppFacade& AppFacade::Instance() {
  std::unique_ptr<AppFacade>& slot = Slot();
  if (!slot) slot.reset(new AppFacade());
  return *slot;
}

void AppFacade::ResetInstance() { Slot().reset(); }

void AppFacade::InitFramework() { Facade::InitFramework(); }

LogManager* AppFacade::LogMgr() { return Cached<LogManager>(m_LogMgr); }

void AppFacade::StartUp() {
  if (!m_kAppCmds) m_kAppCmds = std::make_shared<AppCmds>();
  std::shared_ptr<AppCmds> cmds = m_kAppCmds;
  SendCommand(NotiConst::START_UP);
  cmds->RemoveCommand(NotiConst::START_UP);
  if (!IsNiceDevice()) {
    if (platform::World* world = platform::World::Current())
      platform::Graphics::Of(*world).SetGlobalShaderMaximumLOD(400);
  }
}

bool AppFacade::IsNiceDevice() {
  platform::World* world = platform::World::Current();
  if (world == nullptr) return false;
  const platform::Device& device = world->GetDevice();
  if (device.GraphicsShaderLevel() < m_NiceDeviceLevel) return false;
  if (device.ProcessorFrequencyMHz() < m_NiceProcessorFrequency) return false;
  if (static_cast<float>(world->GetScreen().Width()) > m_ScreenWidth) return false;
  if (static_cast<float>(world->GetScreen().Height()) > m_ScreenHeight) return false;
  return true;
}

AppFacade& Base::facade() const { return AppFacade::Instance(); }

void View::RegisterMessages(ICommand& kCmd, const std::vector<std::string>& messages) {
  if (messages.empty()) return;
  AppFacade::Instance().Controller().RegisterCommands(kCmd, messages);
}

void View::RemoveMessages(ICommand& kCmd, const std::vector<std::string>& messages) {
  if (messages.empty()) return;
  AppFacade::Instance().Controller().RemoveCommands(kCmd, messages);
}

}  // namespace app
