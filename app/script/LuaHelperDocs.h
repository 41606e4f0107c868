// The reference of the scripts' helper table "LuaHelper": each operation's parameter names and
// what it answers on bad input. The types come from the binding's own signatures; tools/scriptapi
// joins the two into the helper section of docs/script-api.md, and a test keeps both in step with
// the registrations.
#pragma once

#include <string>
#include <vector>

namespace app {

struct HelperOperationDoc {
  const char* name;
  std::vector<const char*> params;  // in order; as many as the binding's signature has
  const char* result;               // what a good call answers ("" when nothing)
  const char* badInput;             // what a missing object, absent service or bad value gives
};

// Every LuaHelper operation, in the order the reference lists them.
const std::vector<HelperOperationDoc>& LuaHelperDocs();

}  // namespace app
