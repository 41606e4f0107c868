/*
 * Plays clips through one lazily made audio source per event type, all on a child object created
 * at start. The start also fills the clip table, which each later play request searches by type
 * and id. Button and event sounds pass the sound preference first; music instead passes a check
 * against the current id. While the playlist is switched on, the frame update watches the music
 * source and feeds the next id through the same path as an outside music request, using the shared
 * message record.
 */
#include "app/audio/AudioManager.h"

#include <nlohmann/json.hpp>

#include "app/assets/ResourceManager.h"
#include "app/audio/AudioCfg.h"
#include "app/core/AppFacade.h"
#include "app/log/LogManager.h"
#include "platform_api/scene/World.h"

namespace app {
namespace {

constexpr const char* kNoSource = "Try to get audio source component failed";
constexpr const char* kNoClip = "Try to get audio clip failed ";

}  // namespace

void AudioManager::LogInfo(const std::string& strText) const {
  if (LogManager* log = AppFacade::Instance().LogMgr()) log->Log(strText);
}

void AudioManager::OnStart() {
  // Made before the table is loaded, so sources can be created even when the table is missing;
  // play requests then end at the missing clip.
  platform::SceneObject* holder = GetWorld().CreateObject("AudioSources", &GetObject());
  m_AudioObject = holder;

  // Must come before the load below, which asks for the table as AudioCfg and needs its decoder.
  AudioCfg::RegisterAssetType();
  ResourceManager* res = AppFacade::Instance().ResMgr();
  if (res == nullptr) return;
  std::shared_ptr<AudioCfg> cfg =
      res->Load("Audio/", "AudioCfg", platform::AssetType::Of<AudioCfg>(), false).As<AudioCfg>();
  if (!cfg) return;
  for (const AudioCfg::ItemInfo& item : cfg->AudioData) {
    m_Audios[item.Type].try_emplace(item.ID, item.Clip);  // the first entry of a pair wins
  }
}

void AudioManager::OnUpdate(float) {
  if (!isChangeBGM) return;
  // A paused track has not ended: moving on would undo Pause.
  platform::AudioSource* music = GetAudioSource(AudioEventType::BACK_GROUND);
  if (music != nullptr && !music->IsPlaying() && !music->IsPaused()) PlayOtherBGM();
}

std::size_t AudioManager::ClipCount() const {
  std::size_t n = 0;
  for (const auto& [type, clips] : m_Audios) n += clips.size();
  return n;
}

platform::AudioSource* AudioManager::GetAudioSource(AudioEventType eType) {
  // A type used for the first time gets an empty reference from the map, which falls through to
  // making the source.
  if (platform::AudioSource* src = m_AudioSource[eType].Get()) return src;
  platform::SceneObject* holder = m_AudioObject.Get();
  if (holder == nullptr) return nullptr;
  platform::AudioSource* src = holder->AddComponent<platform::AudioSource>();
  m_AudioSource[eType] = src;
  return src;
}

// Null stands for an unknown type, an unknown id and an entry whose clip was not found; the play
// methods treat all three alike.
std::shared_ptr<platform::AudioClip> AudioManager::GetAudioClip(AudioEventType eType,
                                                                std::int32_t iId) const {
  auto t = m_Audios.find(eType);
  if (t == m_Audios.end()) return nullptr;
  auto c = t->second.find(iId);
  return c == t->second.end() ? nullptr : c->second;
}

float AudioManager::GetVolumeFactor(AudioEventType eType) const {
  return eType == AudioEventType::BACK_GROUND ? m_Volume : m_EffectVolume;
}

bool AudioManager::SoundAllowed() {
  platform::Prefs& prefs = GetWorld().GetPrefs();
  // {"value": "on"} allows sounds and {"value": "off"} forbids them, both without logging;
  // {"value": 1} forbids them and reaches the warning below.
  if (!prefs.HasKey(kSoundPrefKey)) return true;
  const std::string text = prefs.GetString(kSoundPrefKey);
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_object()) {
    auto it = doc.find("value");
    if (it != doc.end() && it->is_string()) return it->get<std::string>() == "on";
  }
  // This runs for each sound request, so the text is remembered to keep repeated clicks from
  // flooding the log. A different malformed text is logged again.
  if (!m_bSoundPrefLogged || m_strLoggedSoundPref != text) {
    m_bSoundPrefLogged = true;
    m_strLoggedSoundPref = text;
    if (LogManager* log = AppFacade::Instance().LogMgr()) {
      const std::string shown = text.size() > 80 ? text.substr(0, 80) + "..." : text;
      log->LogWarning(
          "The \"sound\" preference is no JSON object with a text \"value\"; button and event "
          "sounds stay off: " +
          shown);
    }
  }
  return false;
}

// Shared path of button and event sounds. The preference is asked before the source, so a muted
// request creates nothing and leaves a running sound alone. The message's Volume is not used here.
void AudioManager::PlayEffect(AudioEventType eType, const PlayAudioMessage* msg, bool bLoop) {
  if (msg == nullptr || !SoundAllowed()) return;
  platform::AudioSource* src = GetAudioSource(eType);
  if (src == nullptr) {
    LogInfo(kNoSource);
    return;
  }
  std::shared_ptr<platform::AudioClip> clip = GetAudioClip(eType, msg->ID);
  if (!clip) {
    LogInfo(kNoClip);
    return;
  }
  src->SetClip(std::move(clip));
  src->SetVolume(m_EffectVolume);
  src->SetLoop(bLoop);
  src->Play();
}

void AudioManager::PlayButtonClickAudio(const PlayAudioMessage* msg) {
  PlayEffect(AudioEventType::BUTTON_CLICK, msg, false);
}

void AudioManager::PlayEventAudio(const PlayAudioMessage* msg) {
  // The argument is evaluated before PlayEffect can test msg, so null has to be caught here as
  // well.
  PlayEffect(AudioEventType::EVENT, msg, msg != nullptr && msg->Loop);
}

void AudioManager::PlayBackgroundAudio(const PlayAudioMessage* msg) {
  // A request on an inactive object is dropped before the current id changes, so the same id can
  // be asked for again later.
  if (msg == nullptr || !GetObject().ActiveInHierarchy()) return;
  // Asking for the current track again neither restarts it nor changes its volume or looping.
  if (msg->ID == m_audioId) return;
  Play(AudioEventType::BACK_GROUND, msg);
  m_audioId = msg->ID;
}

void AudioManager::Play(AudioEventType eType, const PlayAudioMessage* msg) {
  if (msg == nullptr) return;
  platform::AudioSource* src = GetAudioSource(eType);
  if (src == nullptr) {
    LogInfo(kNoSource);
    return;
  }
  if (!src->IsActiveAndEnabled()) return;
  std::shared_ptr<platform::AudioClip> clip = GetAudioClip(eType, msg->ID);
  if (!clip) {
    LogInfo(kNoClip);
    return;
  }
  src->SetClip(std::move(clip));
  // A music factor of 0.5 and a message Volume of 80 give 0.5 * 80 / 100 = 0.4.
  src->SetVolume(GetVolumeFactor(eType) * static_cast<float>(msg->Volume) / 100.0f);
  src->SetLoop(msg->Loop);
  src->Play();
}

void AudioManager::StopAudio(const StopAudioMessage* msg) {
  if (msg == nullptr) return;
  // Left on, the next update would find the source neither playing nor paused and start another
  // track.
  if (msg->EvtType == AudioEventType::BACK_GROUND) isChangeBGM = false;
  if (platform::AudioSource* src = GetAudioSource(msg->EvtType)) {
    src->Stop();
    src->SetClip(nullptr);
  }
  // Without this, PlayBackgroundAudio would take the stopped track for the current one and ignore
  // a request to play it again.
  m_audioId = -2;
}

void AudioManager::Pause() {
  for (auto& [type, ref] : m_AudioSource) {
    if (platform::AudioSource* src = ref.Get(); src != nullptr && src->IsPlaying()) src->Pause();
  }
}

// Unlike StopAudio, this keeps the clips, the current music id and the playlist switch.
void AudioManager::Stop() {
  for (auto& [type, ref] : m_AudioSource) {
    if (platform::AudioSource* src = ref.Get(); src != nullptr && src->IsPlaying()) src->Stop();
  }
}

void AudioManager::Resume() {
  for (auto& [type, ref] : m_AudioSource) {
    if (platform::AudioSource* src = ref.Get()) src->UnPause();
  }
}

void AudioManager::SetBGMVolume(std::int32_t iVolume) {
  m_Volume = static_cast<float>(iVolume) / 100.0f;
  // Applies the factor alone: 40 gives 0.4, and a message Volume that Play had multiplied in no
  // longer counts for the running track.
  if (platform::AudioSource* src = GetAudioSource(AudioEventType::BACK_GROUND))
    src->SetVolume(m_Volume);
}

void AudioManager::SetEffectVolume(std::int32_t iVolume) {
  m_EffectVolume = static_cast<float>(iVolume) / 100.0f;
  if (platform::AudioSource* src = GetAudioSource(AudioEventType::BUTTON_CLICK))
    src->SetVolume(m_EffectVolume);
  if (platform::AudioSource* src = GetAudioSource(AudioEventType::EVENT))
    src->SetVolume(m_EffectVolume);
}

void AudioManager::SetVolume(std::int32_t iVolume) {
  // Changes only the stored factor; a running track keeps its level until a later call applies the
  // factor to the source.
  m_Volume = static_cast<float>(iVolume) / 100.0f;
}

std::int32_t AudioManager::GetVolume() const {
  return static_cast<std::int32_t>(m_Volume * 100.0f);
}

void AudioManager::LowerBGVolume() {
  // Looks in the map directly, because GetAudioSource would create a source just to lower it. A
  // factor of 0.8 lowers playing music to 0.08; UpperBGVolume brings back 0.8.
  platform::AudioSource* src = m_AudioSource[AudioEventType::BACK_GROUND].Get();
  if (src != nullptr && src->IsPlaying()) src->SetVolume(m_Volume * 0.1f);
}

void AudioManager::UpperBGVolume() {
  if (platform::AudioSource* src = m_AudioSource[AudioEventType::BACK_GROUND].Get())
    src->SetVolume(m_Volume);
}

void AudioManager::SetBGMIDList(std::optional<std::vector<std::int32_t>> kIds) {
  // idListPreIndex is not reset, so a new list continues from the old position.
  bgmIdList = std::move(kIds);
  isChangeBGM = true;
}

void AudioManager::PlayOtherBGM() {
  if (!bgmIdList || bgmIdList->empty()) {
    isChangeBGM = false;
    return;
  }
  // Starts at -1, so the first turn takes entry 0; with three ids the turns run 0, 1, 2, 0. The
  // size test also covers a list that became shorter: after index 4, a list of two gives 5 >= 2
  // and starts again at 0.
  if (++idListPreIndex >= static_cast<std::int32_t>(bgmIdList->size()) || idListPreIndex < 0)
    idListPreIndex = 0;
  PlayAudioMessage& ins = PlayAudioMessage::Ins;
  ins.ID = (*bgmIdList)[static_cast<std::size_t>(idListPreIndex)];
  // A looping track would not end by itself, and the playlist would not get its next turn.
  ins.Loop = false;
  PlayBackgroundAudio(&ins);
}

}  // namespace app
