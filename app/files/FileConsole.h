// Console lines of the file utilities: they go to the engine console, not through the log manager.
#pragma once

#include <string>

namespace app {

void FileConsoleInfo(const std::string& strText);
void FileConsoleError(const std::string& strText);

}  // namespace app
