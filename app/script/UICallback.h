// Holds one script function for a UI object's drop events; the UI toolkit sets and clears it and
// its widgets call it with their own arguments.
#pragma once

#include "platform_api/scene/Component.h"
#include "platform_api/script/ScriptCore.h"

namespace app {

class UICallback : public platform::Component {
 public:
  const platform::ScriptFunction& DropCallback() const { return m_DropCb; }
  void SetDropCallback(platform::ScriptFunction kFunc) { m_DropCb = std::move(kFunc); }

 private:
  platform::ScriptFunction m_DropCb;
};

}  // namespace app
