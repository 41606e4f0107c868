/*
 * Turns the playing sources into a stream of output frames and hands sound and events to one
 * backend. Advance, hooked into the World's Input phase, converts elapsed time to whole output
 * frames, mixes and moves the sources, reports those that ended and then writes the mix. Notify
 * copies a source's current state into an event and passes it straight on. The WAV backend
 * converts the float mix to 16-bit samples behind a header written twice: first to hold its place,
 * then on closing with the real size.
 */
#include "platform_api/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform_api/audio/AudioSource.h"
#include "platform_api/log/Console.h"

namespace platform {

const char* AudioEventKindName(AudioEvent::Kind eKind) {
  switch (eKind) {
    case AudioEvent::Kind::Play:
      return "play";
    case AudioEvent::Kind::Stop:
      return "stop";
    case AudioEvent::Kind::Pause:
      return "pause";
    case AudioEvent::Kind::UnPause:
      return "unpause";
    case AudioEvent::Kind::End:
      return "end";
    case AudioEvent::Kind::Volume:
      return "volume";
  }
  return "?";
}

// A source without a clip prints "-", so the volume stays the fourth field.
std::vector<std::string> RecordingAudioBackend::Lines() const {
  std::vector<std::string> out;
  for (const AudioEvent& e : m_kEvents) {
    std::ostringstream s;
    s << AudioEventKindName(e.eKind) << ' ' << e.strObject << ' '
      << (e.strClip.empty() ? "-" : e.strClip) << ' ' << static_cast<double>(e.fVolume);
    if (e.bLoop) s << " loop";
    out.push_back(s.str());
  }
  return out;
}

// ---------------------------------------------------------------- WAV file

namespace {
// The 32-bit RIFF size field counts the data plus 36 header bytes, so the data must end 36 bytes
// below the 32-bit limit.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;
}

WavFileAudioBackend::WavFileAudioBackend(std::filesystem::path kFile) : m_kFile(std::move(kFile)) {
  m_kOut.open(m_kFile, std::ios::binary | std::ios::trunc);
  if (!m_kOut) {
    Console::LogError("Audio output file cannot be written: " + m_kFile.string());
    m_bFailed = true;
    return;
  }
  // Written with a data size of 0 to reserve the header's room; samples follow directly behind it.
  WriteHeader();
}

WavFileAudioBackend::~WavFileAudioBackend() { Close(); }

// Leaves the write position just behind the header, so it may run only before the first sample or
// after the last one; in between, the next Write would overwrite samples.
void WavFileAudioBackend::WriteHeader() {
  std::vector<std::uint8_t> header;
  WriteWav16Header(header, AudioSystem::kOutputChannels, AudioSystem::kOutputRate,
                   static_cast<std::uint32_t>(m_uDataBytes));
  m_kOut.seekp(0);
  m_kOut.write(reinterpret_cast<const char*>(header.data()),
               static_cast<std::streamsize>(header.size()));
}

void WavFileAudioBackend::Write(std::span<const float> kStereo) {
  if (!IsOpen() || m_bFull || kStereo.empty()) return;
  std::size_t n = kStereo.size();
  if (m_uDataBytes + n * 2 > kMaxDataBytes) {
    // Rounds the room left down to whole 4-byte stereo frames at 2 samples each: with 10 bytes
    // left, 10 / 4 * 2 gives 4 samples.
    n = static_cast<std::size_t>((kMaxDataBytes - m_uDataBytes) / 4) * 2;
    m_bFull = true;
    Console::LogWarning("Audio output file is full (4 GB); later sound is not written: " +
                        m_kFile.string());
  }
  std::vector<char> bytes(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    // Clamping comes before scaling because summed sources can pass 1.0, which would not fit 16
    // bits; 1.0 becomes 32767 and -1.0 becomes -32767.
    const auto v =
        static_cast<std::int16_t>(std::lrint(std::clamp(kStereo[i], -1.0f, 1.0f) * 32767.0f));
    const auto u = static_cast<std::uint16_t>(v);
    // WAV samples are little-endian, so the low byte goes first whatever the host's byte order.
    bytes[2 * i] = static_cast<char>(u & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(u >> 8);
  }
  m_kOut.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!m_kOut) {
    Console::LogError("Audio output file cannot be written: " + m_kFile.string());
    m_bFailed = true;
    return;
  }
  m_uDataBytes += bytes.size();
}

// A second call finds the file closed and returns, so the destructor can follow an explicit Close.
void WavFileAudioBackend::Close() {
  if (!m_kOut.is_open()) return;
  if (!m_bFailed) {
    WriteHeader();
    m_kOut.flush();
    if (!m_kOut) Console::LogError("Audio output file cannot be written: " + m_kFile.string());
  }
  m_kOut.close();
}

// ---------------------------------------------------------------- the system

AudioSystem::AudioSystem(World& world)
    : m_rWorld(world), m_kBackend(std::make_unique<SilentAudioBackend>()) {
  m_rWorld.AddFrameHook(FramePhase::Input, [this] { Advance(); });
}

AudioSystem::~AudioSystem() = default;  // the World drops its hooks itself

AudioSystem& AudioSystem::Of(World& world) { return world.Service<AudioSystem>(); }

// Keeps m_kBackend non-null, which Notify, Advance and Backend rely on when they dereference it.
void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> kBackend) {
  m_kBackend = kBackend ? std::move(kBackend) : std::make_unique<SilentAudioBackend>();
}

void AudioSystem::Add(AudioSource& kSource) { m_kSources.emplace_back(&kSource); }

void AudioSystem::Notify(const AudioSource& kSource, AudioEvent::Kind eKind) {
  AudioEvent e;
  e.eKind = eKind;
  e.iSource = kSource.InstanceId();
  e.strObject = kSource.GetObject().Name();
  e.strClip = kSource.Clip() ? kSource.Clip()->Name() : std::string();
  e.fVolume = kSource.Volume();
  e.bLoop = kSource.Loop();
  e.iFrame = m_rWorld.GetTime().FrameCount();
  m_kBackend->OnEvent(e);
}

void AudioSystem::Advance() {
  std::erase_if(m_kSources, [](const Ref<AudioSource>& r) { return !r.IsAlive(); });
  // The fraction of a frame is carried over: 0.001 s is 44.1 frames, so 44 play now and 0.1 waits
  // for the next call. Dropping it would let the sound fall behind the clock.
  m_dPendingFrames += static_cast<double>(m_rWorld.GetTime().UnscaledDeltaTime()) * kOutputRate;
  const double whole = std::floor(m_dPendingFrames);
  m_dPendingFrames -= whole;
  const auto n = static_cast<std::size_t>(whole);
  if (n == 0) return;
  m_uOutputFrames += n;

  const bool mix = m_kBackend->WantsMix();
  if (mix) m_kMix.assign(n * kOutputChannels, 0.0f);

  // Sources stopped here report it after the pass, so a backend sees a consistent order.
  std::vector<AudioSource*> ended;
  for (const Ref<AudioSource>& ref : m_kSources) {
    AudioSource* src = ref.Get();
    if (src == nullptr || !src->IsPlaying() || !src->m_kClip) continue;
    const AudioClip& clip = *src->m_kClip;
    const double frames = static_cast<double>(clip.Samples());
    // Clip frames per output frame: a 22050 Hz clip moves 0.5 per output frame and so keeps its
    // pitch.
    const double step = static_cast<double>(clip.Frequency()) / kOutputRate;
    double pos = src->m_dPosition;
    // An empty clip ends at once, even when looped; the code below needs at least one frame for
    // the fmod and the last index.
    if (frames <= 0.0) {
      ended.push_back(src);
      continue;
    }
    if (mix) {
      const float vol = src->m_fVolume;
      const int channels = clip.Channels();
      const auto last = clip.Samples() - 1;
      for (std::size_t i = 0; i < n; ++i) {
        // Computed afresh from pos for each frame, so rounding errors do not add up.
        double p = pos + static_cast<double>(i) * step;
        if (p >= frames) {
          if (!src->m_bLoop) break;
          p = std::fmod(p, frames);
        }
        const auto f0 = static_cast<std::int64_t>(p);
        const auto frac = static_cast<float>(p - static_cast<double>(f0));
        std::int64_t f1 = f0 + 1;
        // The frame after the last is the first one in a loop, which joins the ends smoothly;
        // otherwise the last frame is held.
        if (f1 > last) f1 = src->m_bLoop ? 0 : last;
        for (int c = 0; c < kOutputChannels; ++c) {
          // A mono clip feeds both outputs from channel 0; of a clip with more than two channels
          // only the first two are heard.
          const int ch = std::min(c, channels - 1);
          const float a = clip.Sample(f0, ch);
          const float b = clip.Sample(f1, ch);
          // Linear interpolation: at position 2.25 the result is three quarters of frame 2 and one
          // quarter of frame 3.
          m_kMix[i * kOutputChannels + static_cast<std::size_t>(c)] += vol * (a + (b - a) * frac);
        }
      }
    }
    // Runs without a mix too, so clips end at the same time whichever backend is set.
    pos += static_cast<double>(n) * step;
    if (pos >= frames) {
      if (src->m_bLoop) {
        // Keeps the overshoot instead of restarting at 0: position 105 in a 100-frame clip becomes
        // 5.
        pos = std::fmod(pos, frames);
      } else {
        ended.push_back(src);
        continue;
      }
    }
    src->m_dPosition = pos;
  }
  for (AudioSource* src : ended) {
    src->m_eState = AudioSource::State::Stopped;
    src->m_dPosition = 0.0;
    Notify(*src, AudioEvent::Kind::End);
  }
  if (mix) m_kBackend->Write(m_kMix);
}

}  // namespace platform
