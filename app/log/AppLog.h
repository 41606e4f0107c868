// Log lines of the framework: through the registered log manager, or straight to the
// engine console while there is none (early start-up, tools).
#pragma once

#include <string>

namespace app::applog {

void Info(const std::string& strText);
void Warning(const std::string& strText);
void Error(const std::string& strText);

}  // namespace app::applog
