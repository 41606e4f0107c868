// The update screen as the framework drives it before the scripts take over. The network
// subsystem's update-screen component derives from UpdateScreen and shows the states; the script
// host and start-up only switch states.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform_api/scene/Component.h"

namespace app {

enum class HotupdateState : int {
  Updating = 0,
  Server_Check = 1,
  Download_Version = 2,
  Version_Miss = 3,
  Download_DiffFile = 4,
  DiffFile_Miss = 5,
  Download_Asset = 6,
  Asset_Miss = 7,
  Download_End = 8,
  FullUpdateFromChannel = 9,
  Network_Error = 10,
  Download_ObbExpand = 11,
  Default = 12,
  Network_Error_Retry = 13,
  Exit_Game = 14,
  FullUpdateIOS = 15,
  ResError = 16,
  Text = 17,
};

class UpdateScreen : public platform::Component {
 public:
  // Shows the state; `kCallback` is the action of its confirm button (may be empty); `kArgs`
  // carries the state's texts (Text shows kArgs[0], a std::string).
  virtual void SetState(HotupdateState eState, std::function<void()> kCallback,
                        std::vector<std::any> kArgs) = 0;
  // The body of the one-button dialog (shown by the next Default state); a screen without that
  // dialog ignores it.
  virtual void SetDesc(const std::string& strDesc) { (void)strDesc; }
  // Shows the server-down panel with the notice; a screen without that panel ignores it.
  virtual void SetServerDown(const std::string& strDesc) { (void)strDesc; }
};

}  // namespace app
