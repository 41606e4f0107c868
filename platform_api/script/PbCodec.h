// Conversions between Lua tables and protocol-buffer messages, through the messages' reflection:
// fields by name, repeated fields as arrays, maps as tables, nested messages as tables, enums as
// names (numbers accepted on the way in), 64-bit integers as numbers while exactly representable
// and as decimal strings beyond. Only raw table access is used, so no script code runs.
#pragma once

#include <string>

#include <google/protobuf/message.h>

#include "platform_api/script/LuaApi.h"

namespace platform {
class PbSchema;
}

namespace platform::pbcodec {

// Fills `pMsg`, a message of `schema`, from the table at `idx`. False with the reason in `pError`
// ("field 'a.b': ...") when a key, a value or the nesting does not fit the type; the stack is left
// as it was.
bool FromTable(lua_State* L, int idx, google::protobuf::Message* pMsg, PbSchema& schema,
               std::string* pError);

// Pushes the table of `msg`: the fields that are set, and the scalars without presence (proto3)
// at their values, defaults included. Unknown fields are left out.
void PushTable(lua_State* L, const google::protobuf::Message& msg);

}  // namespace platform::pbcodec
