// The per-frame gunzip routine the script host steps over the configuration table (and the
// game-server connection offers to scripts): it inflates in chunks of 4,096 bytes and pauses one
// frame after every 50 full chunks, so a large file does not stall a frame. It reads to the end of
// the stream (a short chunk before the end is not taken as the end), decompresses every member of
// a multi-member file, hands the bytes to `onResult` and pauses one frame; an empty input gives
// an empty result. A damaged, truncated or oversized stream goes to `onError` instead.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/files/GZip.h"
#include "platform_api/routine/Routine.h"

namespace app {

inline constexpr std::size_t kGZipChunk = 4096;
inline constexpr int kGZipChunksPerFrame = 50;

platform::Routine DecompressGZipAsync(std::vector<std::uint8_t> kBytes,
                                      std::function<void(std::vector<std::uint8_t>)> onResult,
                                      std::function<void(const std::string&)> onError,
                                      std::size_t uMaxOutput = kGZipMaxOutput);

}  // namespace app
