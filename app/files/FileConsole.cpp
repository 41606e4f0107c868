/*
 * Passes the text on unchanged, as a normal or an error line.
 */
#include "app/files/FileConsole.h"

#include "platform_api/log/Console.h"

namespace app {

void FileConsoleInfo(const std::string& strText) { platform::Console::Log(strText); }
void FileConsoleError(const std::string& strText) { platform::Console::LogError(strText); }

}  // namespace app
