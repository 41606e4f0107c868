/*
 * Packs and unpacks gzip data with zlib. GunzipStream decodes chunk by chunk: Feed hands input to
 * zlib, and Step decodes into the caller's buffer until the last member ends. GunzipBytes runs
 * such a stream to its end and throws on failure, while Gunzip has its own loop and reports
 * failure through its result. Both decoders accept several members in a row and join their output,
 * up to a limit set by the caller.
 */
#include "app/files/GZip.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>

namespace app {

namespace {

constexpr std::size_t kLocalChunk = 4096;
// zlib counts available bytes in a uInt, so longer buffers are handed over in pieces of at most
// this size.
constexpr std::size_t kMaxFeed = std::numeric_limits<uInt>::max();

}  // namespace

struct GunzipStream::State {
  z_stream zs{};
  bool bOpen = false;
  const std::uint8_t* pNext = nullptr;  // input not yet handed to zlib
  std::size_t uLeft = 0;

  // Does nothing until zlib has used up the previous piece; replacing next_in earlier would lose
  // unread bytes. The caller's input is not copied, so it must outlive the stream.
  void Feed() {
    if (zs.avail_in != 0 || uLeft == 0) return;
    const std::size_t n = std::min(uLeft, kMaxFeed);
    zs.next_in = const_cast<Bytef*>(pNext);
    zs.avail_in = static_cast<uInt>(n);
    pNext += n;
    uLeft -= n;
  }
  bool InputUsedUp() const { return zs.avail_in == 0 && uLeft == 0; }
};

GunzipStream::GunzipStream(std::span<const std::uint8_t> kInput, std::size_t uMaxOutput)
    : m_pState(new State), m_uMaxOutput(uMaxOutput) {
  m_pState->pNext = kInput.data();
  m_pState->uLeft = kInput.size();
  if (kInput.empty()) {
    m_bDone = true;  // no member at all: nothing to decode
    return;
  }
  // 16 + MAX_WBITS: the gzip wrapper only; zlib-wrapped or raw deflate data is refused.
  if (inflateInit2(&m_pState->zs, 16 + MAX_WBITS) != Z_OK) {
    // The destructor does not run when a constructor throws, so the state has to be freed here.
    delete m_pState;
    throw GZipError("cannot start the gzip decoder");
  }
  m_pState->bOpen = true;
}

GunzipStream::~GunzipStream() {
  // bOpen stays false for empty input, where inflateInit2 was never called.
  if (m_pState->bOpen) inflateEnd(&m_pState->zs);
  delete m_pState;
}

// Decodes at most one chunk and returns its length. A result of 0 does not by itself mean the end,
// as a call may consume input without producing output; Done() tells.
std::size_t GunzipStream::Step(std::span<std::uint8_t> kChunk) {
  if (m_bDone || kChunk.empty()) return 0;
  z_stream& zs = m_pState->zs;
  m_pState->Feed();
  zs.next_out = kChunk.data();
  zs.avail_out = static_cast<uInt>(std::min(kChunk.size(), kMaxFeed));
  const uInt offered = zs.avail_out;
  const int ret = inflate(&zs, Z_NO_FLUSH);
  const std::size_t produced = offered - zs.avail_out;
  m_uProduced += produced;
  // The total runs across all members, and exactly m_uMaxOutput bytes are still allowed. Beyond
  // that the chunk is already filled, but the exception keeps its length from being returned.
  if (m_uProduced > m_uMaxOutput) {
    throw GZipError("the decoded gzip data exceeds " + std::to_string(m_uMaxOutput) + " bytes");
  }
  if (ret == Z_STREAM_END) {
    m_pState->Feed();
    if (m_pState->InputUsedUp()) {
      m_bDone = true;
    } else {
      // The reset keeps the unread input and the gzip mode. Bytes after a member must therefore
      // form another valid member, or a later call throws.
      inflateReset(&zs);  // another member follows
    }
  } else if (ret == Z_BUF_ERROR || (ret == Z_OK && produced == 0 && m_pState->InputUsedUp())) {
    // Output space was offered, so a lack of progress means that input is missing.
    throw GZipError("the gzip stream ends early");
  } else if (ret != Z_OK) {
    throw GZipError(std::string("the gzip stream is damaged") +
                    (zs.msg != nullptr ? std::string(": ") + zs.msg : std::string()));
  }
  return produced;
}

std::vector<std::uint8_t> GunzipBytes(std::span<const std::uint8_t> kInput, std::size_t uMaxOutput,
                                      std::span<std::uint8_t> kScratch) {
  std::array<std::uint8_t, kLocalChunk> local;
  // The buffer must not be empty: Step would return 0 without advancing and the loop would never
  // end.
  if (kScratch.empty()) kScratch = local;
  GunzipStream stream(kInput, uMaxOutput);
  std::vector<std::uint8_t> out;
  while (!stream.Done()) {
    const std::size_t n = stream.Step(kScratch);
    out.insert(out.end(), kScratch.begin(), kScratch.begin() + static_cast<std::ptrdiff_t>(n));
  }
  return out;
}

std::vector<std::uint8_t> GZipBytes(std::span<const std::uint8_t> kInput) {
  // Empty input gives empty output, not an empty gzip member; GunzipBytes maps it back to empty.
  if (kInput.empty()) return {};
  z_stream zs{};
  // 15 + 16: a gzip wrapper around a 32 KiB window deflate stream.
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    throw GZipError("cannot start the gzip encoder");
  }
  std::vector<std::uint8_t> out(deflateBound(&zs, static_cast<uLong>(kInput.size())) + 32);
  zs.next_in = const_cast<Bytef*>(kInput.data());
  std::size_t left = kInput.size();
  std::size_t written = 0;
  int ret = Z_OK;
  while (ret != Z_STREAM_END) {
    // Only the count is refilled, since deflate advances next_in itself through the contiguous
    // input.
    if (zs.avail_in == 0 && left > 0) {
      const std::size_t n = std::min(left, kMaxFeed);
      zs.avail_in = static_cast<uInt>(n);
      left -= n;
    }
    // Keeps avail_out above zero, without which deflate could make no progress.
    if (written == out.size()) out.resize(out.size() * 2);
    zs.next_out = out.data() + written;
    zs.avail_out = static_cast<uInt>(std::min(out.size() - written, kMaxFeed));
    const uInt offered = zs.avail_out;
    // left is already 0 once the last piece is handed over, so for 5000 bytes the very first call
    // uses Z_FINISH. It is then repeated until the stream ends.
    ret = deflate(&zs, left == 0 ? Z_FINISH : Z_NO_FLUSH);
    written += offered - zs.avail_out;
    if (ret == Z_STREAM_ERROR) {
      deflateEnd(&zs);
      throw GZipError("the gzip encoder failed");
    }
  }
  deflateEnd(&zs);
  out.resize(written);
  return out;
}

// Unlike GunzipBytes it treats empty input as an error. The reason goes to pError if given, which
// is left alone on success.
std::optional<std::vector<std::uint8_t>> Gunzip(std::span<const std::uint8_t> bytes,
                                                std::size_t uCap, std::string* pError) {
  auto fail = [&](const char* why) -> std::optional<std::vector<std::uint8_t>> {
    if (pError != nullptr) *pError = why;
    return std::nullopt;
  };
  if (bytes.empty()) return fail("the gzip stream is empty");
  z_stream zs{};
  if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) return fail("cannot start the gzip decoder");
  std::vector<std::uint8_t> out;
  zs.next_in = const_cast<Bytef*>(bytes.data());
  zs.avail_in = static_cast<uInt>(bytes.size());
  std::uint8_t chunk[16384];
  const char* error = nullptr;
  for (;;) {
    zs.next_out = chunk;
    zs.avail_out = sizeof chunk;
    const int ret = inflate(&zs, Z_NO_FLUSH);
    const std::size_t produced = sizeof chunk - zs.avail_out;
    // Checked before appending, so the result never grows past uCap; exactly uCap bytes pass.
    if (out.size() + produced > uCap) {
      error = "the gzip stream inflates beyond the size limit";
      break;
    }
    out.insert(out.end(), chunk, chunk + produced);
    if (ret == Z_STREAM_END) {
      if (zs.avail_in == 0) break;
      inflateReset(&zs);  // another member follows
      continue;
    }
    // Input that stops midway ends up here first; the next call can make no progress and returns
    // Z_BUF_ERROR.
    if (ret == Z_OK) continue;
    if (ret == Z_BUF_ERROR && zs.avail_in == 0) {
      error = "the gzip stream ends early";
    } else {
      error = "the gzip stream is damaged";
    }
    break;
  }
  // Every way out of the loop passes here, so the decoder is released on errors too.
  inflateEnd(&zs);
  if (error != nullptr) return fail(error);
  return out;
}

}  // namespace app
