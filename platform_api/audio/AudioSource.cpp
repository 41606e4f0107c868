/*
 * Tracks whether a source is stopped, playing or paused and where it is in its clip, and reports
 * changes to the world's AudioSystem. Each transition updates the fields before it notifies, so
 * they already hold the new values.
 */
#include "platform_api/audio/AudioSource.h"

#include <cmath>

#include "platform_api/audio/AudioSystem.h"
#include "platform_api/log/Console.h"

namespace platform {

void AudioSource::OnCreate() { AudioSystem::Of(GetWorld()).Add(*this); }

// Stopping also resets the position, so enabling the source again does not resume it.
void AudioSource::OnDisable() {
  if (m_eState != State::Stopped) Stop();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> kClip) {
  if (kClip == m_kClip) return;
  // Stops while the old clip is still set, so the notification goes out before the swap.
  if (m_eState != State::Stopped) Stop();
  m_kClip = std::move(kClip);
}

void AudioSource::SetVolume(float fVolume) {
  // NaN becomes 0, which also keeps the comparison below meaningful; 1.5 becomes 1.
  const float v = std::isnan(fVolume) ? 0.0f : std::fmin(1.0f, std::fmax(0.0f, fVolume));
  if (v == m_fVolume) return;
  m_fVolume = v;
  AudioSystem::Of(GetWorld()).Notify(*this, AudioEvent::Kind::Volume);
}

void AudioSource::SetLoop(bool bLoop) { m_bLoop = bLoop; }

void AudioSource::Play() {
  if (!m_kClip) return;
  if (!IsActiveAndEnabled()) {
    Console::LogWarning("Can not play a disabled audio source");
    return;
  }
  m_eState = State::Playing;
  // Play on a playing or paused source starts over and notifies again.
  m_dPosition = 0.0;
  AudioSystem::Of(GetWorld()).Notify(*this, AudioEvent::Kind::Play);
}

void AudioSource::Stop() {
  const bool wasOn = m_eState != State::Stopped;
  m_eState = State::Stopped;
  m_dPosition = 0.0;
  if (wasOn) AudioSystem::Of(GetWorld()).Notify(*this, AudioEvent::Kind::Stop);
}

void AudioSource::Pause() {
  if (m_eState != State::Playing) return;
  m_eState = State::Paused;
  AudioSystem::Of(GetWorld()).Notify(*this, AudioEvent::Kind::Pause);
}

void AudioSource::UnPause() {
  if (m_eState != State::Paused) return;
  m_eState = State::Playing;
  AudioSystem::Of(GetWorld()).Notify(*this, AudioEvent::Kind::UnPause);
}

// The position counts sample frames: 22050 at 44100 Hz is 0.5 seconds.
double AudioSource::Time() const { return m_kClip ? m_dPosition / m_kClip->Frequency() : 0.0; }

}  // namespace platform
