// The WAV reader on arbitrary bytes, as content downloads hand it clips: a file that decodes
// re-encodes to 16 bits and decodes again to the same shape.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform_api/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string why;
  std::shared_ptr<platform::AudioClip> clip =
      platform::AudioClip::DecodeWav(std::span(data, size), &why);
  if (!clip) return 0;
  const std::vector<std::uint8_t> again = clip->EncodeWav16();
  std::shared_ptr<platform::AudioClip> back = platform::AudioClip::DecodeWav(again);
  if (!back || back->Channels() != clip->Channels() || back->Frequency() != clip->Frequency() ||
      back->Samples() != clip->Samples()) {
    std::abort();
  }
  return 0;
}
