/*
 * Packs and unpacks message bodies: gzip goes through the app's helpers, LZMA through liblzma's
 * raw decoder, which gets its settings from a short property header in front of the data. Decoding
 * failures reported by either leave here as std::runtime_error, and NetLimits caps the decoded
 * size.
 */
#include "network/net/NetCodecs.h"

#include <lzma.h>

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/files/GZip.h"
#include "network/net/NetLimits.h"

namespace net {

namespace {

constexpr std::size_t kLzmaPropsSize = 5;

// One 4,096-byte chunk buffer for every gzip decoding (main thread only; each chunk is copied
// out before anything else runs).
std::array<std::uint8_t, 4096> g_gzipTmp;

std::string LzmaError(lzma_ret r) {
  switch (r) {
    case LZMA_MEM_ERROR:
      return "LZMA decoder: out of memory";
    case LZMA_MEMLIMIT_ERROR:
      return "LZMA decoder: memory limit reached";
    case LZMA_OPTIONS_ERROR:
      return "LZMA decoder: unsupported properties";
    case LZMA_DATA_ERROR:
      return "LZMA decoder: the data is corrupt";
    case LZMA_BUF_ERROR:
      return "LZMA decoder: the data ends before the end marker";
    default:
      return "LZMA decoder: error " + std::to_string(static_cast<int>(r));
  }
}

// Calls lzma_end on every way out, the throws included; on a stream that was never set up this is
// harmless.
struct LzmaStream {
  lzma_stream s = LZMA_STREAM_INIT;
  ~LzmaStream() { lzma_end(&s); }
};

}  // namespace

std::vector<std::uint8_t> GZipCompress(std::span<const std::uint8_t> kBytes) {
  return app::GZipBytes(kBytes);
}

std::vector<std::uint8_t> GZipDecompress(std::span<const std::uint8_t> kBytes) {
  try {
    return app::GunzipBytes(kBytes, NetLimits::uMaxDecodedBytes, g_gzipTmp);
  } catch (const app::GZipError& e) {
    // Turned into the type LzmaDecompress throws too, so callers can catch one.
    throw std::runtime_error(e.what());
  }
}

std::vector<std::uint8_t> LzmaDecompress(std::span<const std::uint8_t> kBytes) {
  if (kBytes.size() < kLzmaPropsSize) throw std::runtime_error("input .lzma bytes is too short");
  const unsigned props = kBytes[0];
  // The byte packs (pb * 5 + lp) * 9 + lc, so 224 is the largest valid value. 93 gives lc = 93 % 9
  // = 3 and lp = (93 / 9) % 5 = 0.
  if (props >= 9 * 5 * 5) {
    throw std::runtime_error("LZMA decoder: property byte " + std::to_string(props) +
                             " is out of range");
  }
  const unsigned lc = props % 9;
  const unsigned lp = (props / 9) % 5;
  if (lc + lp > 4) {
    throw std::runtime_error("LZMA decoder: lc + lp = " + std::to_string(lc + lp) +
                             " is above 4, which this decoder does not support");
  }
  lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
  // Allocates filters[0].options, which has to be freed on both paths below; the second frees it
  // before testing r, so a failed setup does not leak it.
  lzma_ret r = lzma_properties_decode(&filters[0], nullptr, kBytes.data(), kLzmaPropsSize);
  if (r != LZMA_OK) throw std::runtime_error(LzmaError(r));
  // Worked out before the decoder is set up, so an oversized dictionary is refused before its
  // memory is taken; UINT64_MAX means the filter options are not supported.
  const std::uint64_t memory = lzma_raw_decoder_memusage(filters);
  LzmaStream stream;
  if (memory == UINT64_MAX || memory > NetLimits::uMaxLzmaMemory) {
    std::free(filters[0].options);
    throw std::runtime_error("LZMA decoder: the dictionary needs " + std::to_string(memory) +
                             " bytes, more than the limit of " +
                             std::to_string(NetLimits::uMaxLzmaMemory));
  }
  r = lzma_raw_decoder(&stream.s, filters);
  std::free(filters[0].options);
  if (r != LZMA_OK) throw std::runtime_error(LzmaError(r));

  std::vector<std::uint8_t> out;
  std::array<std::uint8_t, 16384> chunk;
  stream.s.next_in = kBytes.data() + kLzmaPropsSize;
  stream.s.avail_in = kBytes.size() - kLzmaPropsSize;
  while (true) {
    stream.s.next_out = chunk.data();
    stream.s.avail_out = chunk.size();
    // The whole input is already there, hence LZMA_FINISH; each pass yields at most one
    // 16,384-byte chunk.
    r = lzma_code(&stream.s, LZMA_FINISH);
    const std::size_t produced = chunk.size() - stream.s.avail_out;
    // Tested before the append, so out never passes the limit.
    if (out.size() + produced > NetLimits::uMaxDecodedBytes) {
      throw std::runtime_error("LZMA decoder: the decoded data exceeds " +
                               std::to_string(NetLimits::uMaxDecodedBytes) + " bytes");
    }
    out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(produced));
    if (r == LZMA_STREAM_END) return out;  // bytes after the end marker are not read
    if (r != LZMA_OK) throw std::runtime_error(LzmaError(r));
    // Stops at the first LZMA_OK pass that yields nothing with no input left, and reports it as
    // data that ended too early.
    if (produced == 0 && stream.s.avail_in == 0)
      throw std::runtime_error(LzmaError(LZMA_BUF_ERROR));
  }
}

}  // namespace net
