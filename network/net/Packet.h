// A message for the game server as a script builds it: the opcode and the uncompressed body.
// Immutable once built; the send queue holds it until it is written.
#pragma once

#include <cstdint>
#include <vector>

#include "platform_api/script/ScriptByteBuffer.h"

namespace net {

// Bits of the 32-bit frame header.
struct PacketHeaderFlags {
  static constexpr std::uint32_t GZip = 0x80000000u;
  static constexpr std::uint32_t LZMA = 0x40000000u;
  static constexpr std::uint32_t OpcodeMask = 0x3FFFFFFFu;
};

class Packet {
 public:
  // Raises std::invalid_argument for an opcode outside 0 ... 2^30 - 1: the header's upper bits
  // are the body's compression flags, so such an opcode would claim a body it does not have.
  Packet(int header, platform::ScriptByteBuffer obj);

  int PacketHeader() const { return m_header; }
  const std::vector<std::uint8_t>& PacketBytes() const { return m_object.buffer; }

 private:
  const int m_header;
  const platform::ScriptByteBuffer m_object;
};

}  // namespace net
