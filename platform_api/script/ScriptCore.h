// The script binding's core types in one include: the reference and value types
// (ScriptValue.h) and the conversions to and from the Lua stack (ScriptStack.h).
#pragma once

#include "platform_api/script/ScriptStack.h"
#include "platform_api/script/ScriptValue.h"
