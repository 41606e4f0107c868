/*
 * Reads WAV bytes into interleaved float samples and writes clips back as 16-bit PCM. Decoding
 * walks the chunks, checks the format, converts the data and passes the samples to Create, the one
 * place where clips are made. The format chunk has to come before the data chunk, since it tells
 * how to read it. WAV numbers are little-endian, so the helpers build and split them byte by byte,
 * whatever the host's byte order.
 */
#include "platform_api/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Bytes 0x34 0x12 give 0x1234.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
  // Each byte is widened to unsigned before its shift; as an int, a top byte of 0x80 or more would
  // reach the sign bit.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

// Returns false so that ReadFormat can report and leave in one statement; DecodeWav returns null
// itself after calling it.
bool Fail(std::string* pError, const char* why) {
  if (pError) *pError = why;
  return false;
}

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  int blockAlign = 0;
};

// The caller must have made sure that size bytes are present at p. The checks here are what
// ReadSample and the divisions in DecodeWav rely on.
bool ReadFormat(const std::uint8_t* p, std::uint32_t size, Format& f, std::string* pError) {
  if (size < 16) return Fail(pError, "WAV format chunk too short");
  f.tag = U16(p);
  f.channels = U16(p + 2);
  // Kept unsigned until the range check, as a 32-bit value may not fit an int.
  const std::uint32_t rate = U32(p + 4);
  f.blockAlign = U16(p + 12);
  f.bits = U16(p + 14);
  if (f.tag == kFormatExtensible) {
    // The sub-format GUID starts at byte 24 and is 16 bytes long, hence 40.
    if (size < 40) return Fail(pError, "WAV extensible format chunk too short");
    f.tag = U16(p + 24);  // first two bytes of the sub-format GUID
  }
  if (f.tag != kFormatPcm && f.tag != kFormatFloat)
    return Fail(pError, "WAV sample format not supported");
  if (f.channels < 1 || f.channels > AudioClip::kMaxChannels)
    return Fail(pError, "WAV channel count out of range");
  if (rate < 1 || rate > static_cast<std::uint32_t>(AudioClip::kMaxFrequency)) {
    return Fail(pError, "WAV sample rate out of range");
  }
  f.rate = static_cast<int>(rate);
  const bool okBits = f.tag == kFormatPcm
                          ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)
                          : (f.bits == 32 || f.bits == 64);
  if (!okBits) return Fail(pError, "WAV sample size not supported");
  // Padded samples are refused: 24-bit stereo must have 2 * 24 / 8 = 6 bytes per frame. DecodeWav
  // can therefore step through the data by bits / 8.
  if (f.blockAlign != f.channels * f.bits / 8)
    return Fail(pError, "WAV block size does not match the format");
  return true;
}

float ReadSample(const std::uint8_t* p, const Format& f) {
  if (f.tag == kFormatFloat) {
    if (f.bits == 32) {
      const std::uint32_t u = U32(p);
      float v;
      // Copying the bytes reinterprets the bits without breaking the aliasing rules.
      std::memcpy(&v, &u, sizeof v);
      return v;
    }
    const std::uint64_t u =
        static_cast<std::uint64_t>(U32(p)) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
    double v;
    std::memcpy(&v, &u, sizeof v);
    return static_cast<float>(v);
  }
  switch (f.bits) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
      return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
      // The signed cast makes 0x8000 into -32768, so -1; 0x4000 gives 0.5.
      return static_cast<std::int16_t>(U16(p)) / 32768.0f;
    case 24: {
      std::int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
      // Extends the sign from bit 23: 0xFFFFFF is 16777215, less 16777216 is -1.
      if (v & 0x800000) v -= 0x1000000;
      return static_cast<float>(v / 8388608.0);
    }
    // After ReadFormat only 32 bits are left for this case. The division is done in double, since
    // a float cannot hold every 32-bit integer.
    default:
      return static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
  }
}

}  // namespace

// iChannels must not be 0, which Create checks first. The frame count reads kData before it is
// moved from, which depends on m_iFrames being declared ahead of m_kData.
AudioClip::AudioClip(int iChannels, int iFrequency, std::vector<float> kData)
    : m_iChannels(iChannels),
      m_iFrequency(iFrequency),
      m_iFrames(static_cast<std::int64_t>(kData.size()) / iChannels),
      m_kData(std::move(kData)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string strName, int iChannels, int iFrequency,
                                             std::vector<float> kSamples) {
  if (iChannels < 1 || iChannels > kMaxChannels || iFrequency < 1 || iFrequency > kMaxFrequency)
    return nullptr;
  if (kSamples.size() % static_cast<std::size_t>(iChannels) != 0) return nullptr;
  if (static_cast<std::int64_t>(kSamples.size()) > kMaxSampleValues) return nullptr;
  for (float& s : kSamples) {
    if (!std::isfinite(s)) s = 0.0f;
  }
  // The constructor is private, so make_shared cannot reach it.
  std::shared_ptr<AudioClip> clip(new AudioClip(iChannels, iFrequency, std::move(kSamples)));
  clip->SetName(std::move(strName));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::DecodeWav(std::span<const std::uint8_t> bytes,
                                                std::string* pError) {
  // The 12 bytes are the RIFF tag, a size and the WAVE tag; the size is not consulted.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    Fail(pError, "not a WAV file");
    return nullptr;
  }
  Format fmt;
  bool haveFormat = false;
  const std::uint8_t* data = nullptr;
  std::size_t dataBytes = 0;
  std::size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + pos;
    const std::uint32_t size = U32(chunk + 4);
    // Cannot wrap below zero, because the loop condition has made sure of the 8 header bytes.
    const std::size_t avail = bytes.size() - pos - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size > avail) {
        Fail(pError, "WAV format chunk truncated");
        return nullptr;
      }
      if (!ReadFormat(chunk + 8, size, fmt, pError)) return nullptr;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        Fail(pError, "WAV data before its format");
        return nullptr;
      }
      // Writers that stream often leave the size unset; a data chunk cut short keeps what is there.
      data = chunk + 8;
      // A declared size of 0xFFFFFFFF with 1000 bytes left gives 1000.
      dataBytes = std::min<std::size_t>(size, avail);
      break;
    }
    // A chunk that claims more than is left ends the walk, and the checks after the loop name what
    // was not found.
    if (size > avail) break;
    // Chunks are padded to even length: size 5 moves on by 8 + 5 + 1 = 14 bytes.
    pos += 8 + static_cast<std::size_t>(size) + (size & 1u);
  }
  if (!haveFormat) {
    Fail(pError, "WAV file without a format chunk");
    return nullptr;
  }
  if (data == nullptr) {
    Fail(pError, "WAV file without a data chunk");
    return nullptr;
  }
  const std::size_t bytesPerSample = static_cast<std::size_t>(fmt.bits / 8);
  // A partial frame at the end is dropped: 10 bytes in 4-byte frames make 2 frames.
  const std::size_t frames = dataBytes / static_cast<std::size_t>(fmt.blockAlign);
  const std::size_t values = frames * static_cast<std::size_t>(fmt.channels);
  // Tested before the sample buffer is allocated.
  if (static_cast<std::int64_t>(values) > kMaxSampleValues) {
    Fail(pError, "WAV file too long");
    return nullptr;
  }
  std::vector<float> samples(values);
  for (std::size_t i = 0; i < values; ++i) samples[i] = ReadSample(data + i * bytesPerSample, fmt);
  return Create({}, fmt.channels, fmt.rate, std::move(samples));
}

void WriteWav16Header(std::vector<std::uint8_t>& out, int iChannels, int iFrequency,
                      std::uint32_t uDataBytes) {
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, so it is the 44-byte header less 8 plus
  // the data: 1036 for 1000 data bytes.
  PutU32(out, 36 + uDataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, kFormatPcm);
  PutU16(out, static_cast<std::uint16_t>(iChannels));
  PutU32(out, static_cast<std::uint32_t>(iFrequency));
  // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
  PutU32(out, static_cast<std::uint32_t>(iFrequency * iChannels * 2));
  PutU16(out, static_cast<std::uint16_t>(iChannels * 2));
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, uDataBytes);
}

std::vector<std::uint8_t> AudioClip::EncodeWav16() const {
  std::vector<std::uint8_t> out;
  out.reserve(44 + m_kData.size() * 2);
  WriteWav16Header(out, m_iChannels, m_iFrequency, static_cast<std::uint32_t>(m_kData.size() * 2));
  for (float s : m_kData) {
    // Clamping first keeps the result within 16 bits. The factor is 32767 while reading divides by
    // 32768, so 1.0 returns as about 0.99997, and -1.0 is written as -32767.
    const long v = std::lrint(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  return out;
}

}  // namespace platform
