#pragma once
#include <memory>
#include <string>
#include "app/log/ILogPrefix.h"
namespace app {
std::shared_ptr<ILogPostfix> MakeLocalTimeLogPostfix();
std::string LocalTimeText(const char* pattern);
}
