/*
 * Builds a packet, refusing an opcode that does not fit the 30 bits of OpcodeMask.
 */
#include "network/net/Packet.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace net {

namespace {

int CheckedOpcode(int header) {
  // 1073741823 passes; 1073741824 would set the LZMA bit and is refused.
  if (header < 0 || static_cast<std::uint32_t>(header) > PacketHeaderFlags::OpcodeMask) {
    throw std::invalid_argument("Packet: opcode " + std::to_string(header) +
                                " is outside 0 ... 1073741823");
  }
  return header;
}

}  // namespace

Packet::Packet(int header, platform::ScriptByteBuffer obj)
    : m_header(CheckedOpcode(header)), m_object(std::move(obj)) {}

}  // namespace net
