// The client's stand-in for the hot update until the update server is reachable from it: the
// content is the bundled one, and the configuration table the scripts read from the persistent
// folder ("common.table", gzip-compressed) is installed there from the data folder when the
// persistent folder has none. Then it calls back at once, as the DEV build mode does.
#pragma once

#include <functional>

#include "app/startup/PlatformServices.h"
#include "platform_api/files/Folders.h"

namespace client {

class BundledUpdate : public app::IHotUpdate {
 public:
  explicit BundledUpdate(platform::Folders folders) : m_kFolders(std::move(folders)) {}

  void SetUIScript(app::UpdateScreen*) override {}
  void StartPatching(std::function<void()> kPatchCb) override;

  // Copies <data>/common.table to <persistent>/common.table unless that exists; false (with an
  // error line) when the copy fails.
  static bool InstallConfigTable(const platform::Folders& folders);

 private:
  platform::Folders m_kFolders;
};

}  // namespace client
