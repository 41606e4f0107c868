// The shared two-button confirmation popup.
#pragma once

#include <string>

#include "app/windows/CreateWndData.h"

namespace app {

class Util {
 public:
  static constexpr const char* kNormalPopTemplate = "MainTown/Comm/PopView/CommPops/normalpop";

  // Opens the popup below the attach node as the window `wndName` ("CreateWindow" at once) and
  // wires it: `content` on "normalpop/Text", the captions on the "Text" children of
  // "normalpop/bottom/cancleBtn" (left) and "normalpop/bottom/firmBtn" (right); the run-time
  // click listeners of the left, background ("Panel"), close ("normalpop/closeBtn") and right
  // buttons are replaced by one calling the matching function with the popup (none when the
  // function is not set). The popup does not close itself.
  static void CreateNormalPop(const std::string& wndName, const std::string& content,
                              const std::string& leftText, const std::string& rightText,
                              CreateWndData::CallbackDelegate leftFunc,
                              CreateWndData::CallbackDelegate rightFunc,
                              CreateWndData::CallbackDelegate closeFucn,
                              CreateWndData::CallbackDelegate bgFucn);
};

}  // namespace app
