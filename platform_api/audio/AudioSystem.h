// The World's audio: every audio source, the output backend and the playback clock. At the start
// of each frame (an Input-phase hook) the sources that play advance by the frame's unscaled time,
// measured in output frames at kOutputRate; a backend that wants the sound gets the mix of
// everything that played, as interleaved stereo floats. Backends:
//   SilentAudioBackend     the default: nothing leaves the client
//   RecordingAudioBackend  keeps every source event (play, stop, pause, ...) for tests
//   WavFileAudioBackend    writes the mix to a 16-bit stereo WAV file (closed with the backend)
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform_api/core/Object.h"
#include "platform_api/scene/World.h"

namespace platform {

class AudioSource;

struct AudioEvent {
  enum class Kind { Play, Stop, Pause, UnPause, End, Volume };
  Kind eKind = Kind::Play;
  int iSource = 0;        // the source's instance id
  std::string strObject;  // the name of the source's object
  std::string strClip;    // the clip's name ("" when none)
  float fVolume = 1.0f;
  bool bLoop = false;
  std::int64_t iFrame = 0;  // the World's frame count when it happened
};

const char* AudioEventKindName(AudioEvent::Kind eKind);  // "play", "stop", ...

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void OnEvent(const AudioEvent& kEvent) { (void)kEvent; }
  // True when the backend wants the mixed sound through Write.
  virtual bool WantsMix() const { return false; }
  // The next stretch of output: interleaved stereo, kOutputRate frames per second.
  virtual void Write(std::span<const float> kStereo) { (void)kStereo; }
};

class SilentAudioBackend final : public AudioBackend {};

class RecordingAudioBackend final : public AudioBackend {
 public:
  void OnEvent(const AudioEvent& kEvent) override { m_kEvents.push_back(kEvent); }
  const std::vector<AudioEvent>& Events() const { return m_kEvents; }
  void Clear() { m_kEvents.clear(); }
  // One line per event: "<kind> <object> <clip> <volume>" and " loop" when looped, e.g.
  // "play AudioSources click 0.5".
  std::vector<std::string> Lines() const;

 private:
  std::vector<AudioEvent> m_kEvents;
};

class WavFileAudioBackend final : public AudioBackend {
 public:
  // Opens (creates or truncates) the file; check IsOpen.
  explicit WavFileAudioBackend(std::filesystem::path kFile);
  ~WavFileAudioBackend() override;
  bool IsOpen() const { return m_kOut.is_open() && !m_bFailed; }
  const std::filesystem::path& File() const { return m_kFile; }
  bool WantsMix() const override { return true; }
  void Write(std::span<const float> kStereo) override;
  // Completes the header; nothing is written afterwards.
  void Close();
  std::uint64_t FramesWritten() const { return m_uDataBytes / 4; }

 private:
  void WriteHeader();
  std::filesystem::path m_kFile;
  std::ofstream m_kOut;
  std::uint64_t m_uDataBytes = 0;
  bool m_bFailed = false;
  bool m_bFull = false;
};

class AudioSystem {
 public:
  static constexpr int kOutputRate = 44100;
  static constexpr int kOutputChannels = 2;

  explicit AudioSystem(World& world);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem& Of(World& world);

  // Replaces the backend (null: silent). The old one is destroyed, which closes a file.
  void SetBackend(std::unique_ptr<AudioBackend> kBackend);
  AudioBackend& Backend() { return *m_kBackend; }
  // Output frames played so far.
  std::uint64_t OutputFrames() const { return m_uOutputFrames; }

 private:
  friend class AudioSource;
  void Add(AudioSource& kSource);
  void Notify(const AudioSource& kSource, AudioEvent::Kind eKind);
  void Advance();

  World& m_rWorld;
  std::unique_ptr<AudioBackend> m_kBackend;
  std::vector<Ref<AudioSource>> m_kSources;
  double m_dPendingFrames = 0.0;
  std::uint64_t m_uOutputFrames = 0;
  std::vector<float> m_kMix;
};

}  // namespace platform
