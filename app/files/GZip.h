// Synchronous gzip (RFC 1952) coding over byte arrays. The decoder reads every member of a
// multi-member input to its end, accepts only the gzip wrapper (no zlib or raw deflate), and
// raises GZipError for a damaged, truncated or oversized stream; an empty input decodes to an
// empty array. The stepped decoder for large files is app/script/GZipRoutine.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// Decoded output beyond this is refused (a small body that inflates without bound).
inline constexpr std::size_t kGZipMaxOutput = std::size_t{64} << 20;

class GZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One complete gzip member at the default compression level (header, deflate data, CRC-32 and
// size trailer). An empty input gives an empty array, not a stream.
std::vector<std::uint8_t> GZipBytes(std::span<const std::uint8_t> kInput);

// The decoded bytes of every member. `kScratch`, when given, is the chunk buffer the decoder
// inflates into (its size is the chunk size); otherwise a local buffer of 4,096 bytes serves.
std::vector<std::uint8_t> GunzipBytes(std::span<const std::uint8_t> kInput,
                                      std::size_t uMaxOutput = kGZipMaxOutput,
                                      std::span<std::uint8_t> kScratch = {});

// Incremental gunzip shared by the synchronous and the stepped decoders: each Step inflates at
// most one chunk into the caller's buffer.
class GunzipStream {
 public:
  GunzipStream(std::span<const std::uint8_t> kInput, std::size_t uMaxOutput);
  ~GunzipStream();
  GunzipStream(const GunzipStream&) = delete;
  GunzipStream& operator=(const GunzipStream&) = delete;

  // Inflates into `kChunk`; answers the bytes produced (0 once Done). Raises GZipError.
  std::size_t Step(std::span<std::uint8_t> kChunk);
  // Every member has been read to its end.
  bool Done() const { return m_bDone; }

 private:
  struct State;
  State* m_pState;
  std::size_t m_uMaxOutput;
  std::size_t m_uProduced = 0;
  bool m_bDone = false;
};

// The whole of a gzip stream (every member), at most uCap bytes; none on damage, truncation or
// excess, with the reason in pError.
inline constexpr std::size_t kGunzipCap = 64u * 1024u * 1024u;
std::optional<std::vector<std::uint8_t>> Gunzip(std::span<const std::uint8_t> bytes,
                                                std::size_t uCap = kGunzipCap,
                                                std::string* pError = nullptr);

}  // namespace app
