// Cost of the game-server link's body codecs: gunzip and LZMA decoding of 64 KB bodies, six such
// frames in a row (the receive task's most per frame; goal: under 3 ms, a tenth of a 30 fps
// frame), and writing the frame of a 1 KB packet (gzip included).
#include <benchmark/benchmark.h>

#include <lzma.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "network/net/Frame.h"
#include "network/net/NetCodecs.h"

namespace {

using Buf = std::vector<std::uint8_t>;

// 64 KB of message-like text: keys, numbers and names, as a server body would carry.
Buf Body(std::size_t size) {
  Buf out;
  std::uint32_t x = 12345;
  while (out.size() < size) {
    x = x * 1103515245u + 12345u;
    const std::string item = "{\"id\":" + std::to_string(x % 100000) + ",\"name\":\"player" +
                             std::to_string((x >> 8) % 977) +
                             "\",\"score\":" + std::to_string((x >> 4) % 10000) + "},";
    out.insert(out.end(), item.begin(), item.end());
  }
  out.resize(size);
  return out;
}

// The LZMA body format: a classic .lzma stream (unknown size, end marker) without its size field.
Buf LzmaBody(const Buf& plain) {
  lzma_options_lzma opt;
  lzma_lzma_preset(&opt, 6);
  lzma_stream s = LZMA_STREAM_INIT;
  if (lzma_alone_encoder(&s, &opt) != LZMA_OK) throw std::runtime_error("lzma encoder");
  Buf out(plain.size() + 1024);
  s.next_in = plain.data();
  s.avail_in = plain.size();
  s.next_out = out.data();
  s.avail_out = out.size();
  if (lzma_code(&s, LZMA_FINISH) != LZMA_STREAM_END) throw std::runtime_error("lzma encode");
  out.resize(out.size() - s.avail_out);
  lzma_end(&s);
  out.erase(out.begin() + 5, out.begin() + 13);
  return out;
}

const Buf& Plain() {
  static const Buf b = Body(64 * 1024);
  return b;
}

void BM_GunzipBody64K(benchmark::State& state) {
  const Buf packed = net::GZipCompress(Plain());
  for (auto _ : state) benchmark::DoNotOptimize(net::GZipDecompress(packed));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Plain().size()));
}
BENCHMARK(BM_GunzipBody64K);

void BM_LzmaBody64K(benchmark::State& state) {
  const Buf packed = LzmaBody(Plain());
  for (auto _ : state) benchmark::DoNotOptimize(net::LzmaDecompress(packed));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Plain().size()));
}
BENCHMARK(BM_LzmaBody64K);

// Six received 64 KB frames: all gzip (0), all LZMA (1), or alternating (2).
void BM_SixFrames64K(benchmark::State& state) {
  const Buf gz = net::GZipCompress(Plain());
  const Buf lz = LzmaBody(Plain());
  const int mode = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < 6; ++i) {
      const bool lzma = mode == 1 || (mode == 2 && i % 2 == 1);
      benchmark::DoNotOptimize(
          net::DecodeFrameBody(lzma ? 0x40000001u : 0x80000001u, lzma ? lz : gz));
    }
  }
}
BENCHMARK(BM_SixFrames64K)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_WriteFrame1K(benchmark::State& state) {
  const net::Packet packet(1001, platform::ScriptByteBuffer(Body(1024)));
  for (auto _ : state) benchmark::DoNotOptimize(net::WriteFrame(packet));
}
BENCHMARK(BM_WriteFrame1K);

}  // namespace
