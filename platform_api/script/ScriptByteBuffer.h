// Bytes that pass between C++ and scripts as one binary-safe Lua string (every byte value,
// embedded zeros included). A script hands a string where a ScriptByteBuffer is taken, and gets a
// string back where one is given.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform_api/script/ScriptCore.h"

namespace platform {

struct ScriptByteBuffer {
  ScriptByteBuffer() = default;
  explicit ScriptByteBuffer(std::vector<std::uint8_t> kBytes) : buffer(std::move(kBytes)) {}
  std::vector<std::uint8_t> buffer;
};

namespace script {

template <>
struct Stack<ScriptByteBuffer> {
  static int Is(lua_State* L, int i) { return Stack<std::vector<std::uint8_t>>::Is(L, i); }
  static ScriptByteBuffer Get(lua_State* L, int i) {
    return ScriptByteBuffer(Stack<std::vector<std::uint8_t>>::Get(L, i));
  }
  static int Push(lua_State* L, const ScriptByteBuffer& b) {
    return Stack<std::vector<std::uint8_t>>::Push(L, b.buffer);
  }
  static TypeDesc Desc() { return {"bytes"}; }
};

}  // namespace script
}  // namespace platform
