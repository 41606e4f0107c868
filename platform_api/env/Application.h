// Facts about the installed application itself.
#pragma once

#include <string>

namespace platform {

// The application's own version text (the package's version name); "1.0.0" unless set.
std::string ApplicationVersion();
void SetApplicationVersion(std::string strVersion);

}  // namespace platform
