// Hides its own object and calls a script function once when a scrollbar comes near its end
// (value below 0.05) while the object is shown. Templates wire it to the bar's value-changed
// event: {"type": "ChatBarValueCtr", "bar": {"$object": "path of the scrollbar"}}.
#pragma once

#include "platform_api/scene/Component.h"
#include "platform_api/script/ScriptCore.h"
#include "platform_api/ui/Slider.h"

namespace ui {

class ChatBarValueCtr : public platform::Component {
 public:
  platform::ScriptFunction Callback;

  void OnValueChange(platform::Scrollbar* bar);
  // Adds OnValueChange(bar) to the bar's value-changed event as a template listener.
  void WireTo(platform::Scrollbar& bar);
};

}  // namespace ui
