// The game-server frame: 4 bytes body length (big-endian, signed), 4 bytes header (big-endian:
// bit 31 gzip body, bit 30 LZMA body, bits 0-29 opcode), then the body. No magic, version,
// checksum or padding; frames follow each other directly on the stream.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "network/net/Packet.h"

namespace net {

inline constexpr std::size_t kFrameHeadSize = 8;

// The frame of a packet: gzip body (an empty body stays empty), its length, the opcode with bit
// 31 set (bit 30 untouched).
std::vector<std::uint8_t> WriteFrame(const Packet& kPacket);

std::int32_t ReadBigEndian32(std::span<const std::uint8_t, 4> kBytes);
void WriteBigEndian32(std::uint32_t uValue, std::uint8_t* pOut);

// Opcode of a received header: both flag bits cleared.
inline int OpcodeOf(std::uint32_t uHeader) {
  return static_cast<int>(uHeader & PacketHeaderFlags::OpcodeMask);
}

// The body as the header says: LZMA when bit 30 is set (also with bit 31), else gzip when bit 31
// is set, else as it is. Raises std::runtime_error when it does not decode.
std::vector<std::uint8_t> DecodeFrameBody(std::uint32_t uHeader, std::vector<std::uint8_t> kBody);

// The frame's body length, or a reason when it is out of bounds (negative or over the limit).
bool CheckFrameLength(std::int32_t iLength, std::string& strReason);

}  // namespace net
