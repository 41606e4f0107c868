// A sound: interleaved float samples (-1 to 1) with a channel count and a sample rate, decoded
// from WAV files (PCM 8, 16, 24 or 32 bit, or 32/64-bit float, plain or extensible format).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform_api/assets/Asset.h"

namespace platform {

class AudioClip final : public Asset {
 public:
  static constexpr int kMaxChannels = 8;
  static constexpr int kMaxFrequency = 384000;
  static constexpr std::int64_t kMaxSampleValues = std::int64_t{1} << 27;  // 512 MB of floats

  // Null when the channel count or rate is out of range or the samples are not whole frames.
  // Samples that are not finite become 0.
  static std::shared_ptr<AudioClip> Create(std::string strName, int iChannels, int iFrequency,
                                           std::vector<float> kSamples);
  // Null (and *pError) when the bytes are not a WAV file this reader takes.
  static std::shared_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes,
                                              std::string* pError = nullptr);
  // 16-bit PCM WAV of the clip (samples clamped to -1..1).
  std::vector<std::uint8_t> EncodeWav16() const;

  int Channels() const { return m_iChannels; }
  int Frequency() const { return m_iFrequency; }
  // Length in sample frames (one sample per channel).
  std::int64_t Samples() const { return m_iFrames; }
  // Length in seconds.
  double Length() const { return static_cast<double>(m_iFrames) / m_iFrequency; }
  const std::vector<float>& Data() const { return m_kData; }
  float Sample(std::int64_t iFrame, int iChannel) const {
    return m_kData[static_cast<std::size_t>(iFrame * m_iChannels + iChannel)];
  }

 private:
  AudioClip(int iChannels, int iFrequency, std::vector<float> kData);

  int m_iChannels;
  int m_iFrequency;
  std::int64_t m_iFrames;
  std::vector<float> m_kData;
};

// Writes a WAV header for 16-bit PCM with the given data size in bytes.
void WriteWav16Header(std::vector<std::uint8_t>& out, int iChannels, int iFrequency,
                      std::uint32_t uDataBytes);

}  // namespace platform
