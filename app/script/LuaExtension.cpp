/*
 * Forwards a component's life cycle to functions of the script table LuaObjMgr, passing the
 * instance id so the script side can tell objects apart. Creation runs the manager script and
 * reports the file; the first frame fetches the per-frame functions, which are held until
 * destruction. A function that is not found is skipped.
 */
#include "app/script/LuaExtension.h"

#include "app/core/AppFacade.h"
#include "app/script/LuaManager.h"
#include "platform_api/assets/ComponentFactories.h"

namespace app {

namespace {

platform::ScriptFunction ObjMgrFunction(const char* name) {
  LuaManager* mgr = AppFacade::Instance().LuaMgr();
  return mgr != nullptr ? mgr->GetFunction(std::string("LuaObjMgr.") + name)
                        : platform::ScriptFunction();
}

}  // namespace

void LuaExtension::RegisterFactory() {
  platform::ComponentFactories::Register(
      "LuaExtension",
      [](platform::SceneObject& o, const nlohmann::json& d,
         const platform::TemplateContext&) -> platform::Component* {
        std::string file;
        if (auto it = d.find("m_LuaFile"); it != d.end() && it->is_string())
          file = it->get<std::string>();
        return o.AddComponent<LuaExtension>(std::move(file));
      });
}

void LuaExtension::OnCreate() {
  if (m_LuaFile.empty()) return;
  LuaManager* mgr = AppFacade::Instance().LuaMgr();
  if (mgr == nullptr) return;
  // Runs before the lookup below, which needs the LuaObjMgr table to be there.
  mgr->DoFile(kObjMgrFile);
  if (platform::ScriptFunction awake = ObjMgrFunction("Awake")) {
    awake.Call(InstanceId(), m_LuaFile, &GetObject());
  }
}

void LuaExtension::OnStart() {
  if (platform::ScriptFunction start = ObjMgrFunction("Start")) start.Call(InstanceId());
  // Fetched once and kept, which saves a lookup by name in every frame; a script function replaced
  // later is not picked up here.
  m_UpdateFunc = ObjMgrFunction("Update");
  m_LateUpdateFunc = ObjMgrFunction("LateUpdate");
}

void LuaExtension::OnUpdate(float dt) {
  if (m_UpdateFunc) m_UpdateFunc.Call(InstanceId(), dt);
}

void LuaExtension::OnLateUpdate(float dt) {
  if (m_LateUpdateFunc) m_LateUpdateFunc.Call(InstanceId(), dt);
}

void LuaExtension::OnDestroy() {
  // The held functions are let go before the script hears of the destruction.
  m_UpdateFunc.Release();
  m_LateUpdateFunc.Release();
  if (platform::ScriptFunction destroy = ObjMgrFunction("OnDestroy")) destroy.Call(InstanceId());
}

}  // namespace app
