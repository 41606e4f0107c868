// A component that plays one audio clip at a time: volume (0 to 1), loop flag, play, stop,
// pause and resume. Playback advances with real (unscaled) frame time at the start of each
// frame (AudioSystem.h), so a clip started in frame N sounds from the time between frame N and
// N + 1 on, and a clip that is not looped stops once its length has played.
#pragma once

#include <cstdint>
#include <memory>

#include "platform_api/audio/AudioClip.h"
#include "platform_api/scene/Component.h"

namespace platform {

class AudioSystem;

class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& Clip() const { return m_kClip; }
  // Another clip (or none) stops what plays.
  void SetClip(std::shared_ptr<AudioClip> kClip);
  float Volume() const { return m_fVolume; }
  void SetVolume(float fVolume);  // clamped to 0..1
  bool Loop() const { return m_bLoop; }
  void SetLoop(bool bLoop);

  // Plays the clip from its start. Without a clip nothing plays; a source that is disabled or on
  // an inactive object logs a warning and plays nothing.
  void Play();
  void Stop();
  void Pause();    // only while playing
  void UnPause();  // only while paused
  // Playing and not paused.
  bool IsPlaying() const { return m_eState == State::Playing; }
  bool IsPaused() const { return m_eState == State::Paused; }
  // Playback position in seconds and in sample frames of the clip.
  double Time() const;
  double PositionFrames() const { return m_dPosition; }

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };

  std::shared_ptr<AudioClip> m_kClip;
  float m_fVolume = 1.0f;
  bool m_bLoop = false;
  State m_eState = State::Stopped;
  double m_dPosition = 0.0;  // in clip frames
};

}  // namespace platform
