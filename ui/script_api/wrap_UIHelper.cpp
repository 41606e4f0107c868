// The UIHelper table's frame: the constructor and the static values. Each family's wrap file adds
// its operations to the same table.
#include "app/cache/SceneObjectPool.h"
#include "app/tables/LanguageTable.h"
#include "platform_api/script/ScriptVm.h"
#include "ui/script_api/ScriptApi.h"
#include "ui/script_api/UIHelper.h"

namespace ui {
namespace {

namespace H = UIHelper;

// UIHelper.New(): an instance whose fields are the table's (operations are static).
platform::ScriptTable NewUIHelper(platform::ScriptVm& vm) {
  platform::ScriptTable instance = vm.NewTable();
  platform::ScriptTable meta = vm.NewTable();
  meta.Set("__index", vm.GetValue("UIHelper"));
  instance.SetMetatable(meta);
  return instance;
}

std::string NoBreakingSpace() { return std::string(H::no_breaking_space); }
std::string AtlasMainPath() { return std::string(H::AtlasMainPath); }

std::string LanguageValue(app::LanguageTable* self, std::string strKey) {
  return self->GetValue(strKey);
}

const luaL_Reg kFrame[] = {
    {"New", platform::script::FnAnyArgs<&NewUIHelper>},
    {nullptr, nullptr},
};

const platform::ScriptPropertyReg kStatics[] = {
    {"FormationCardPool", platform::script::Get<&H::FormationCardPool>,
     platform::script::Set<&H::SetFormationCardPool>},
    {"no_breaking_space", platform::script::Get<&NoBreakingSpace>, nullptr},
    {"AtlasMainPath", platform::script::Get<&AtlasMainPath>, nullptr},
    {nullptr, nullptr, nullptr},
};

const luaL_Reg kLanguageTableMethods[] = {
    {"GetValue", platform::script::Method<&LanguageValue>},
    {nullptr, nullptr},
};

}  // namespace

void BindUIHelperFrame(platform::ScriptVm& vm) {
  H::ResetStatics();
  vm.RegisterClass<app::SceneObjectPool, platform::Component>({"SceneObjectPool"});
  vm.RegisterClass<app::LanguageTable>({"LanguageTable", kLanguageTableMethods});
  vm.RegisterStatic("UIHelper", kFrame, kStatics);
}

}  // namespace ui
