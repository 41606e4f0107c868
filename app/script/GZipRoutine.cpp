#include "app/script/GZipRoutine.h"

#include <zlib.h>

#include <memory>

namespace app {

namespace {

struct Inflater {
  z_stream zs{};
  bool bOpen = false;
  Inflater() { bOpen = inflateInit2(&zs, 16 + MAX_WBITS) == Z_OK; }  // gzip wrapper only
  ~Inflater() {
    if (bOpen) inflateEnd(&zs);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
};

}  // namespace

platform::Routine DecompressGZipAsync(std::vector<std::uint8_t> kBytes,
                                      std::function<void(std::vector<std::uint8_t>)> onResult,
                                      std::function<void(const std::string&)> onError) {
  auto inflater = std::make_unique<Inflater>();
  z_stream& zs = inflater->zs;
  std::string error;
  std::vector<std::uint8_t> out;
  if (!inflater->bOpen) error = "cannot start the gzip decoder";
  if (kBytes.empty()) error = "the file is empty";
  zs.next_in = kBytes.data();
  zs.avail_in = static_cast<uInt>(kBytes.size());
  int fullChunks = 0;
  while (error.empty()) {
    std::uint8_t chunk[kGZipChunk];
    zs.next_out = chunk;
    zs.avail_out = static_cast<uInt>(kGZipChunk);
    const int ret = inflate(&zs, Z_NO_FLUSH);
    const std::size_t produced = kGZipChunk - zs.avail_out;
    out.insert(out.end(), chunk, chunk + produced);
    if (ret == Z_STREAM_END) {
      if (zs.avail_in == 0) break;
      inflateReset(&zs);  // another member follows
    } else if (ret == Z_BUF_ERROR || (ret == Z_OK && produced == 0 && zs.avail_in == 0)) {
      error = "the gzip stream ends early";
    } else if (ret != Z_OK) {
      error = std::string("the gzip stream is damaged") +
              (zs.msg != nullptr ? std::string(": ") + zs.msg : "");
    }
    if (error.empty() && produced == kGZipChunk && ++fullChunks % kGZipChunksPerFrame == 0) {
      co_await platform::NextFrame{};
    }
  }
  inflater.reset();
  if (!error.empty()) {
    if (onError) onError(error);
    co_return;
  }
  if (onResult) onResult(std::move(out));
  co_await platform::NextFrame{};
}

}  // namespace app
