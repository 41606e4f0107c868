// Bounds on what the game server can make the client allocate. A frame whose body length is
// negative or above kMaxFrameBody is a broken frame, refused before anything is allocated; a body
// that decodes to more than uMaxDecodedBytes, or whose LZMA dictionary needs more than
// uMaxLzmaMemory, fails to decode. Tests lower them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace net {

struct NetLimits {
  static constexpr std::int32_t kDefaultMaxFrameBody = 16 << 20;
  static constexpr std::size_t kDefaultMaxDecodedBytes = std::size_t{64} << 20;
  static constexpr std::uint64_t kDefaultMaxLzmaMemory = std::uint64_t{64} << 20;

  static inline std::int32_t iMaxFrameBody = kDefaultMaxFrameBody;
  static inline std::size_t uMaxDecodedBytes = kDefaultMaxDecodedBytes;
  static inline std::uint64_t uMaxLzmaMemory = kDefaultMaxLzmaMemory;

  static void Reset() {
    iMaxFrameBody = kDefaultMaxFrameBody;
    uMaxDecodedBytes = kDefaultMaxDecodedBytes;
    uMaxLzmaMemory = kDefaultMaxLzmaMemory;
  }
};

}  // namespace net
