/*
 * Builds outgoing game-server frames and takes received ones apart: the big-endian helpers convert
 * the two head fields, WriteFrame packs a whole packet, and CheckFrameLength and DecodeFrameBody
 * judge the length and unpack the body of an incoming one.
 */
#include "network/net/Frame.h"

#include <algorithm>
#include <stdexcept>

#include "network/net/NetCodecs.h"
#include "network/net/NetLimits.h"

namespace net {

std::int32_t ReadBigEndian32(std::span<const std::uint8_t, 4> kBytes) {
  // Each byte is widened to 32 unsigned bits before the shift, so a high first byte cannot
  // overflow an int. 00 00 01 02 gives 258 and FF FF FF FF gives -1.
  const std::uint32_t u = (std::uint32_t{kBytes[0]} << 24) | (std::uint32_t{kBytes[1]} << 16) |
                          (std::uint32_t{kBytes[2]} << 8) | std::uint32_t{kBytes[3]};
  return static_cast<std::int32_t>(u);
}

void WriteBigEndian32(std::uint32_t uValue, std::uint8_t* pOut) {
  pOut[0] = static_cast<std::uint8_t>(uValue >> 24);
  pOut[1] = static_cast<std::uint8_t>(uValue >> 16);
  pOut[2] = static_cast<std::uint8_t>(uValue >> 8);
  pOut[3] = static_cast<std::uint8_t>(uValue);
}

std::vector<std::uint8_t> WriteFrame(const Packet& kPacket) {
  const std::vector<std::uint8_t> body = GZipCompress(kPacket.PacketBytes());
  std::vector<std::uint8_t> frame(kFrameHeadSize + body.size());
  // The length counts the compressed body alone: 20 compressed bytes give a field of 20 and a
  // frame of 28.
  WriteBigEndian32(static_cast<std::uint32_t>(body.size()), frame.data());
  WriteBigEndian32(static_cast<std::uint32_t>(kPacket.PacketHeader()) | PacketHeaderFlags::GZip,
                   frame.data() + 4);
  std::copy(body.begin(), body.end(), frame.begin() + kFrameHeadSize);
  return frame;
}

std::vector<std::uint8_t> DecodeFrameBody(std::uint32_t uHeader, std::vector<std::uint8_t> kBody) {
  if ((uHeader & PacketHeaderFlags::LZMA) != 0) return LzmaDecompress(kBody);
  if ((uHeader & PacketHeaderFlags::GZip) != 0) return GZipDecompress(kBody);
  return kBody;
}

bool CheckFrameLength(std::int32_t iLength, std::string& strReason) {
  if (iLength < 0) {
    strReason = "broken frame: negative body length " + std::to_string(iLength);
    return false;
  }
  // A length equal to the limit passes; strReason is written only on failure.
  if (iLength > NetLimits::iMaxFrameBody) {
    strReason = "broken frame: body length " + std::to_string(iLength) + " exceeds the limit of " +
                std::to_string(NetLimits::iMaxFrameBody) + " bytes";
    return false;
  }
  return true;
}

}  // namespace net
