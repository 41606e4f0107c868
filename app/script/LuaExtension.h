// Binds a scene object to a script object of the script object manager "Logic/Common/LuaObjMgr":
// creation (only with a script file), first frame, every frame, late frame and destruction are
// reported under the component's instance id.
#pragma once

#include <string>

#include "platform_api/scene/Component.h"
#include "platform_api/script/ScriptCore.h"

namespace app {

class LuaExtension : public platform::Component {
 public:
  static constexpr const char* kObjMgrFile = "Logic/Common/LuaObjMgr";

  explicit LuaExtension(std::string strLuaFile = {}) : m_LuaFile(std::move(strLuaFile)) {}
  // Templates and scenes make it by the type name "LuaExtension", field "m_LuaFile".
  static void RegisterFactory();

  // The script file of the object (set on the object before it is created); may be empty.
  std::string m_LuaFile;
  platform::ScriptFunction m_UpdateFunc;
  platform::ScriptFunction m_LateUpdateFunc;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate(float dt) override;
  void OnLateUpdate(float dt) override;
  void OnDestroy() override;
};

}  // namespace app
