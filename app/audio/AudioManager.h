// The client's sounds: button sounds, event sounds and background music, addressed by event type
// and id through the audio table "Audio/AudioCfg". Each event type has its own audio source on
// the child object "AudioSources", so a button sound cuts the previous button sound but not the
// music. Music has its own volume; button and event sounds share the effect volume and are
// switched off by the "sound" preference. A playlist of music ids can follow one track with the
// next.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/audio/AudioMessages.h"
#include "app/core/Manager.h"
#include "platform_api/audio/AudioClip.h"
#include "platform_api/audio/AudioSource.h"

namespace app {

class AudioManager : public Manager {
 public:
  // Id of the current music, shared by all instances; -2 means none.
  static inline std::int32_t m_audioId = -2;

  static constexpr const char* kSoundPrefKey = "sound";

  // Button sound msg->ID at the effect volume, not looped; subject to the sound preference.
  void PlayButtonClickAudio(const PlayAudioMessage* msg);
  // Event sound msg->ID at the effect volume, looped as msg->Loop; subject to the sound preference.
  void PlayEventAudio(const PlayAudioMessage* msg);
  // Music msg->ID through Play, unless it is the current music; it becomes the current music
  // even when its clip is missing.
  void PlayBackgroundAudio(const PlayAudioMessage* msg);
  // The clip of the type and msg->ID on the type's source, at the type's volume x Volume / 100.
  void Play(AudioEventType eType, const PlayAudioMessage* msg);
  // Stops and empties the type's source; the current music becomes none (for every type). For
  // BACK_GROUND the playlist is switched off as well.
  void StopAudio(const StopAudioMessage* msg);
  void Pause();
  void Stop();
  void Resume();

  void SetBGMVolume(std::int32_t iVolume);     // percent
  void SetEffectVolume(std::int32_t iVolume);  // percent
  // Sets the playlist and switches it on; the next entry follows the one played last. No list
  // (or an empty one) switches the playlist off at its next turn. The playlist takes its turn in
  // a frame in which the music source neither plays nor is paused.
  void SetBGMIDList(std::optional<std::vector<std::int32_t>> kIds);
  void PlayOtherBGM();

  // The type's source, made on first use; null before the manager has started.
  platform::AudioSource* GetAudioSource(AudioEventType eType);
  std::shared_ptr<platform::AudioClip> GetAudioClip(AudioEventType eType, std::int32_t iId) const;
  float GetVolumeFactor(AudioEventType eType) const;
  void SetVolume(std::int32_t iVolume);
  std::int32_t GetVolume() const;
  void LowerBGVolume();
  void UpperBGVolume();

  // True when button and event sounds may play: no "sound" preference, or one whose JSON member
  // "value" is "on". A value that is no JSON object with a text "value" counts as off and is
  // logged once.
  bool SoundAllowed();

  // --- read-outs ---
  float MusicVolume() const { return m_Volume; }
  float EffectVolume() const { return m_EffectVolume; }
  bool IsChangeBGM() const { return isChangeBGM; }
  const std::optional<std::vector<std::int32_t>>& BgmIdList() const { return bgmIdList; }
  std::int32_t IdListPreIndex() const { return idListPreIndex; }
  platform::SceneObject* AudioObject() const { return m_AudioObject.Get(); }
  std::size_t ClipCount() const;

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  void PlayEffect(AudioEventType eType, const PlayAudioMessage* msg, bool bLoop);
  void LogInfo(const std::string& strText) const;

  std::map<AudioEventType, std::map<std::int32_t, std::shared_ptr<platform::AudioClip>>> m_Audios;
  std::map<AudioEventType, platform::Ref<platform::AudioSource>> m_AudioSource;
  platform::Ref<platform::SceneObject> m_AudioObject;
  float m_Volume = 1.0f;
  float m_EffectVolume = 1.0f;
  bool isChangeBGM = false;
  std::optional<std::vector<std::int32_t>> bgmIdList;
  std::int32_t idListPreIndex = -1;
  std::string m_strLoggedSoundPref;  // the malformed preference text logged last
  bool m_bSoundPrefLogged = false;
};

}  // namespace app
