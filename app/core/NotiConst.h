// Names of the framework's messages.
#pragma once

namespace app {

// Senders and receivers share these constants so that their spelling agrees. A constant added here
// reaches scripts only once it also has a row in the NotiConst binding table.
struct NotiConst {
  static constexpr const char* START_UP = "StartUp";
  static constexpr const char* ENTER_MODELSCENE = "EnterModelScene";
  static constexpr const char* LEAVE_MODELSCENE = "LeaveModelScene";
  static constexpr const char* DISPATCH_NETWORK_MESSAGE = "DispatchNetworkMessage";
  static constexpr const char* LOGIN = "Login";
  static constexpr const char* DISPATCH_MESSAGE = "DispatchMessage";
  static constexpr const char* UPDATE_MESSAGE = "UpdateMessage";
  static constexpr const char* UPDATE_EXTRACT = "UpdateExtract";
  static constexpr const char* UPDATE_DOWNLOAD = "UpdateDownload";
  static constexpr const char* UPDATE_PROGRESS = "UpdateProgress";
  static constexpr const char* REMOVE_UIATTACH = "RemoveUIAttach";
  static constexpr const char* CREATE_WINDOW = "CreateWindow";
  // The text does not follow the constant's name: code that spells it out must use
  // "GetWindowPrefab".
  static constexpr const char* GET_WINDOW_TEMPLATE = "GetWindowPrefab";
  static constexpr const char* DESTROY_WINDOW = "DestroyWindow";
  // Here too the text differs from the name, so take the value from the constant rather than
  // deriving it.
  static constexpr const char* CREATE_ROOT_WINDOW = "CreateLoadingWindow";
  static constexpr const char* RESORTING_UI = "ResortUI";
  static constexpr const char* RESORTING_UIEFFECT = "ResortUIEffect";
};

}  // namespace app
