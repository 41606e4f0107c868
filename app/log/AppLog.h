// The one log entry of the framework and the layers above it: lines go through the registered log
// manager, or straight to the engine console while there is none (early start-up, tools).
#pragma once

#include <string>

namespace app::applog {

void Info(const std::string& strText);
void Warning(const std::string& strText);
void Error(const std::string& strText);

// Straight to the engine console, never through the log manager: for the code the log manager
// itself stands on (the file utilities, its log file), which must not recurse into it.
void ConsoleOnlyInfo(const std::string& strText);
void ConsoleOnlyError(const std::string& strText);

}  // namespace app::applog
