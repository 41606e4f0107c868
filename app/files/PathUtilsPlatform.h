#pragma once
#include <string>
namespace app {
std::string ApplicationDataFolder();
std::string StreamingFolder();
}
