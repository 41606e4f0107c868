// A 32 MB patch file from the loopback package server through the hot update's download routine
// (streamed to its temporary file with its MD5, verified, renamed into place, recorded), the World
// stepped frame after frame at 30 fps of game time, against the real curl fetching the same file
// from the same server into a file. Goals: at least 0.9 x curl's throughput (compare the two
// bytes_per_second figures), and a flat heap: heap_growth_MB, the most the heap grew above its
// level before the download (sampled every frame), stays far below the file's size.
#include <benchmark/benchmark.h>

#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count of the bytes it has handed out.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <chrono>
#include <filesystem>
#include <string>

#include "network/hotupdate/Patching.h"
#include "platform_api/crypto/Digest.h"
#include "platform_api/log/Console.h"
#include "platform_api/scene/World.h"
#include "platform_api/time/Clock.h"
#include "tests/common/HttpTestServer.h"
#include "tests/common/RunCommand.h"
#include "tests/common/TempDir.h"

namespace {

constexpr std::size_t kFileSize = 32u << 20;

// Bytes the heap holds: the sanitizer's allocator figure when it replaces malloc, else glibc's.
long long HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 mi = mallinfo2();
  return static_cast<long long>(mi.uordblks + mi.hblkhd);
#endif
}

struct Server {
  Server() {
    std::string body(kFileSize, '\0');
    std::uint32_t x = 2463534242u;
    for (char& c : body) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      c = static_cast<char>(x);
    }
    md5 = platform::digest::Md5Hex(body);
    http.Route("/pkg/Android/1.2.7/big.bin", 200, std::move(body));
  }
  std::string Url() const { return http.Url("/pkg/Android/1.2.7/big.bin"); }
  testing_support::HttpTestServer http;
  testing_support::TempDir tmp;
  std::string md5;
};

Server& TheServer() {
  static Server server;
  return server;
}

void BM_PatchDownloadAt30Fps(benchmark::State& state) {
  Server& s = TheServer();
  platform::Console::SetEcho(false);
  const std::string manifest =
      R"({"largeVersion":"1.2","smallVersion":7,"productVersion":"0","assets":{"big.bin":)"
      R"({"md5":")" +
      s.md5 + R"(","size":)" + std::to_string(kFileSize) + "}}}";
  long long growth = 0;
  std::int64_t frames = 0;
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    platform::WorldOptions options;
    options.folders.persistent = s.tmp.Path() / ("p" + std::to_string(run++));
    options.clock = std::make_shared<platform::ManualClock>();
    std::filesystem::create_directories(options.folders.persistent);
    bool complete = false;
    {
      platform::World world(options);
      net::Patching* patching = world.CreateObject("GameMain")->AddComponent<net::Patching>();
      patching->m_ServerList.Init(manifest);
      patching->m_ServerVersion = net::PatchVersion("1.2", 7, "0");
      patching->SetDownloadUrl(s.http.Url("/pkg/"));
      patching->m_LocalList.Init("");
      patching->m_LocalList.m_strFileName = options.folders.persistent / "project.manifest";
      const long long base = HeapInUse();
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      state.ResumeTiming();
      patching->StartRoutine(patching->DownloadAssets({"big.bin"}, true, &complete));
      while (!complete && std::chrono::steady_clock::now() < deadline) {
        world.Step(1.0 / 30.0);
        ++frames;
        growth = std::max(growth, HeapInUse() - base);
      }
      state.PauseTiming();
    }
    const auto size = std::filesystem::file_size(options.folders.persistent / "1.2.7/big.bin");
    std::filesystem::remove_all(options.folders.persistent);
    if (!complete || size != kFileSize) {
      state.SkipWithError("the download did not complete");
      break;
    }
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFileSize);
  state.counters["heap_growth_MB"] = static_cast<double>(growth) / (1 << 20);
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PatchDownloadAt30Fps)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_CurlDownload(benchmark::State& state) {
  Server& s = TheServer();
  const std::string out = (s.tmp.Path() / "curl.bin").string();
  for (auto _ : state) {
    const auto r = testing_support::RunCommand("curl -s -o '" + out + "' '" + s.Url() + "'");
    state.PauseTiming();
    std::error_code ec;
    if (r.exitCode != 0 || std::filesystem::file_size(out, ec) != kFileSize) {
      state.SkipWithError("curl failed");
      break;
    }
    std::filesystem::remove(out, ec);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFileSize);
}
BENCHMARK(BM_CurlDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
