// Where the script host and the table readers get their files. Script files come from the script
// archive through the resource loader when it is registered; until the resource loader exists,
// from the packaged resources ("Lua/" + name), by the same path rules. This is the one place to
// switch over to ResourceManager::LoadLua / LoadText.
#pragma once

#include <optional>
#include <string>

namespace app {

// The bytes of the script file `strName` ("Main", "Logic/Common/LuaObjMgr"); nullopt when there
// is none or the name is not a plain relative path.
std::optional<std::string> ReadScriptFile(const std::string& strName);

// The text of the resource at `strPath` ("Localization/zh_cn"), as the resource loader answers
// it; nullopt when there is none.
std::optional<std::string> LoadResourceText(const std::string& strPath);

// A packaged resource, by its path without extension, below AppConst::ResDir(): the file of
// exactly that name, else the first file (by name) in its folder whose name is that name
// followed by an extension. Nullopt when there is none or the path is not a plain relative path.
std::optional<std::string> ReadPackagedText(const std::string& strPath);

}  // namespace app
