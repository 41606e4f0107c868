// Where the script host and the table readers get their files: through the resource loader
// when it is registered (script files from the script archive "Lua", else the packaged
// "Lua/<name>"), otherwise straight from the packaged resources by the same path rules.
#pragma once

#include <optional>
#include <string>

namespace app {

// The bytes of the script file `strName` ("Main", "Logic/Common/LuaObjMgr"); nullopt when there
// is none.
std::optional<std::string> ReadScriptFile(const std::string& strName);

// The text of the resource at `strPath` ("Localization/zh_cn"), as the resource loader answers
// it; nullopt when there is none.
std::optional<std::string> LoadResourceText(const std::string& strPath);

// The packaged text asset at `strPath` (path without extension, below "<data>/Resources/");
// nullopt when there is none or the path would leave that folder.
std::optional<std::string> ReadPackagedText(const std::string& strPath);

}  // namespace app
