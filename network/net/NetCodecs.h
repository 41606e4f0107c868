// Body codecs of the game-server link: gzip (RFC 1952, every member, gzip wrapper only) and the
// LZMA body: 5 property bytes (lc/lp/pb byte, dictionary size little-endian) followed at once by
// raw LZMA1 data that must end with the end-of-payload marker (no size field). Bytes after the
// marker are ignored. Failures raise std::runtime_error with the reason; the bounds are
// NetLimits'.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace net {

std::vector<std::uint8_t> GZipCompress(std::span<const std::uint8_t> kBytes);
std::vector<std::uint8_t> GZipDecompress(std::span<const std::uint8_t> kBytes);
std::vector<std::uint8_t> LzmaDecompress(std::span<const std::uint8_t> kBytes);

}  // namespace net
