/*
 * Inflates a gzip buffer across frames in a coroutine and ends with one callback, for either the
 * result or the error.
 */
#include "app/script/GZipRoutine.h"

#include <array>
#include <memory>
#include <optional>

namespace app {

platform::Routine DecompressGZipAsync(std::vector<std::uint8_t> kBytes,
                                      std::function<void(std::vector<std::uint8_t>)> onResult,
                                      std::function<void(const std::string&)> onError,
                                      std::size_t uMaxOutput) {
  std::string error;
  std::vector<std::uint8_t> out;
  {
    // The optional lets construction sit inside a try block while the stream lives on for the
    // loop; the enclosing scope destroys it before a callback runs.
    std::optional<GunzipStream> stream;
    try {
      stream.emplace(kBytes, uMaxOutput);
    } catch (const GZipError& e) {
      error = e.what();
    }
    std::array<std::uint8_t, kGZipChunk> chunk;
    int fullChunks = 0;
    while (error.empty() && !stream->Done()) {
      std::size_t produced = 0;
      try {
        produced = stream->Step(chunk);
      } catch (const GZipError& e) {
        error = e.what();
        break;
      }
      out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(produced));
      // Only full chunks count towards the pause, so a frame yields at least 50 * 4,096 = 204,800
      // bytes before it.
      if (produced == kGZipChunk && ++fullChunks == kGZipChunksPerFrame) {
        fullChunks = 0;
        co_await platform::NextFrame{};
      }
    }
  }
  if (!error.empty()) {
    if (onError) onError(error);
    co_return;
  }
  if (onResult) onResult(std::move(out));
  co_await platform::NextFrame{};
}

}  // namespace app
