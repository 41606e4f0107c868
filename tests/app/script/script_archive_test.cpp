// With the resource loader registered, the script manager reads its scripts from the packed,
// enciphered script archive; a script the archive lacks is not looked up among the packaged
// resources.
#include <gtest/gtest.h>

#include "tests/app/assets/AssetFixture.h"
#include "app/script/LuaExtension.h"
#include "app/script/LuaManager.h"
#include "app/script/LuaResourceCreate.h"

namespace app {
namespace {

class ScriptArchiveTest : public test::AssetWorld {};

TEST_F(ScriptArchiveTest, ScriptsComeFromTheArchiveOnly) {
  Pack({{"Lua/.archive", "tree"},
        {"Lua/Main.lua",
         "TableConfig = { SetTableConfigStr = function() end }\n"
         "local mod = require('Logic.Mod')\n"
         "local ok, err = pcall(require, 'OnlyPackaged')\n"
         "function Main() result = mod.name .. ' ' .. tostring(ok) end\n"},
        {"Lua/Logic/Mod.lua", "return { name = 'from archive' }"}});
  ASSERT_FALSE(m_kReport.kEnciphered.empty()) << "the script archive is enciphered";
  Packaged("Lua/Main.lua", "result = 'packaged main'");
  Packaged("Lua/OnlyPackaged.lua", "return 1");
  LuaManager* mgr = AppFacade::Instance().AddManager<LuaManager>();
  Frames(4);
  ASSERT_NE(mgr->LuaState(), nullptr);
  EXPECT_EQ(mgr->LuaState()->GetValue("result").AsString(), "from archive false");
}

TEST_F(ScriptArchiveTest, TemplatesMakeScriptObjects) {
  LuaExtension::RegisterFactory();
  Pack(
      {{"Lua/.archive", "tree"},
       {"Lua/Main.lua", "TableConfig = { SetTableConfigStr = function() end } function Main() end"},
       {"Lua/Logic/Common/LuaObjMgr.lua",
        "LuaObjMgr = { Awake = function(id, file, obj) awoken = file .. ' ' .. obj.name end }"},
       {"UI/Panel.json",
        R"({"name": "Panel", "components": [{"type": "LuaExtension", "m_LuaFile": "UI/Panel"}]})"},
       {"UI/Note.txt", "not a template"}});
  LuaManager* mgr = AppFacade::Instance().AddManager<LuaManager>();
  Frames(3);
  platform::SceneObject* panel = LuaResourceCreate::InstantiateTemplate("UI/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(mgr->LuaState()->GetValue("awoken").AsString(), "UI/Panel Panel(Clone)");
  EXPECT_EQ(LuaResourceCreate::InstantiateTemplate("UI/Note"), nullptr);
  EXPECT_TRUE(
      LuaResourceCreate::LoadResources("UI/Note", platform::AssetType::Of<platform::TextAsset>()));
  EXPECT_EQ(mgr->LuaState()->DoString("return AppConst.VersionStr")->at(0).AsString(),
            m_pRes->GetVersionString());
}

}  // namespace
}  // namespace app
