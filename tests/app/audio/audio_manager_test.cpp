// The audio manager on the recording backend: clip table from a packed audio table, one source
// per event type, volumes, the current-music rule, the playlist, the "sound" preference, the
// button component; and one run that mixes a clip into a WAV file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "tests/app/assets/AssetFixture.h"
#include "app/audio/AudioCfg.h"
#include "app/audio/AudioManager.h"
#include "app/audio/ButtonAudioComponent.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/audio/AudioSystem.h"
#include "platform_api/scene/Instantiate.h"

namespace app::test {
namespace {

// Checks the audio manager by what reaches the backend: a test fills the shared
// PlayAudioMessage::Ins, hands it to the manager, and compares the lines the recording backend
// wrote. The clips are short constant-level WAV files made here and packed with a table that also
// holds deliberately bad entries. Message fields and the current music id are static, so a value
// set by one call is still there for the next one, and the fixture resets them before each of its
// tests. The last two tests leave the recorder aside, one to measure a mixed WAV file and one to
// load the bundled click.
std::string ClipWav(double seconds, int rate, float level) {
  std::vector<float> s(static_cast<std::size_t>(std::lround(seconds * rate)), level);
  const auto bytes = platform::AudioClip::Create("c", 1, rate, std::move(s))->EncodeWav16();
  return std::string(bytes.begin(), bytes.end());
}

// Entries are numbered from 0 and keyed by type and ID together. The type may be a number or a
// name: 0 is BUTTON_CLICK, 100 is EVENT and 1000 is BACK_GROUND. Entry 2 repeats the key of entry
// 0, entries 6 and 7 have clips that cannot be loaded, and entries 8 and 9 are not usable at all.
const char* kTable = R"({"AudioData": [
  {"ID": 1, "Type": 0, "Clip": {"$asset": "Audio/click", "type": "AudioClip"}},
  {"ID": 2, "Type": "BUTTON_CLICK", "Clip": {"$asset": "Audio/tap", "type": "AudioClip"}},
  {"ID": 1, "Type": 0, "Clip": {"$asset": "Audio/tap", "type": "AudioClip"}},
  {"ID": 7, "Type": 100, "Clip": {"$asset": "Audio/goal", "type": "AudioClip"}},
  {"ID": 10, "Type": 1000, "Clip": {"$asset": "Audio/Music/theme", "type": "AudioClip"}},
  {"ID": 11, "Type": "BACK_GROUND", "Clip": {"$asset": "Audio/Music/march", "type": "AudioClip"}},
  {"ID": 12, "Type": 1000, "Clip": {"$asset": "Audio/Music/nowhere", "type": "AudioClip"}},
  {"ID": 13, "Type": 1000, "Clip": {"$asset": "../secret", "type": "AudioClip"}},
  {"ID": 3, "Type": 55},
  "junk"
]})";

class AudioManagerTest : public AssetWorld {
 protected:
  void SetUp() override {
    // -2 stands for no current music. A real id left by an earlier test would make a request for
    // the same music do nothing.
    AudioManager::m_audioId = -2;
    PlayAudioMessage::Ins = PlayAudioMessage{};
    StopAudioMessage::Ins = StopAudioMessage{};
    Pack({{"Audio/AudioCfg.json", kTable},
          {"Audio/click.wav", ClipWav(0.1, 22050, 0.5f)},
          {"Audio/tap.wav", ClipWav(0.1, 22050, 0.5f)},
          {"Audio/goal.wav", ClipWav(0.2, 22050, 0.5f)},
          {"Audio/Music/theme.wav", ClipWav(0.2, 22050, 0.5f)},
          {"Audio/Music/march.wav", ClipWav(0.2, 22050, 0.5f)}});
    auto rec = std::make_unique<platform::RecordingAudioBackend>();
    // The audio system takes ownership of the backend below; this plain pointer stays usable only
    // until another backend is set.
    m_pRec = rec.get();
    platform::AudioSystem::Of(m_w.World()).SetBackend(std::move(rec));
    // Added after packing, because the manager reads its clip table from the archives when it
    // starts.
    m_pAudio = AppFacade::Instance().AddManager<AudioManager>();
    Frames(1);  // the manager starts: sources' object and clip table
  }
  void TearDown() override { AudioManager::m_audioId = -2; }

  // Returns the lines and clears them, so each call gives only what happened since the one before.
  // Calling it without using the result discards earlier lines.
  std::vector<std::string> Lines() {
    auto l = m_pRec->Lines();
    m_pRec->Clear();
    return l;
  }
  // Sets only the ID. Loop and Volume keep whatever an earlier request left in the shared message.
  void Button(int id) {
    PlayAudioMessage::Ins.ID = id;
    m_pAudio->PlayButtonClickAudio(&PlayAudioMessage::Ins);
  }
  // Leaves Loop set to true in the shared message, which later requests in the same test then
  // carry too.
  void Music(int id) {
    PlayAudioMessage::Ins.ID = id;
    PlayAudioMessage::Ins.Loop = true;
    m_pAudio->PlayBackgroundAudio(&PlayAudioMessage::Ins);
  }
  void StopType(AudioEventType t) {
    StopAudioMessage::Ins.EvtType = t;
    m_pAudio->StopAudio(&StopAudioMessage::Ins);
  }
  // Counts console lines containing the fragment, not how often it occurs; each comparison adds 0
  // or 1.
  int LinesWith(const std::string& fragment) const {
    int n = 0;
    for (const testing_support::ConsoleCapture::Line& l : m_console.lines)
      n += l.text.find(fragment) != std::string::npos;
    return n;
  }
  platform::AudioSource* Source(AudioEventType t) { return m_pAudio->GetAudioSource(t); }

  platform::RecordingAudioBackend* m_pRec = nullptr;
  AudioManager* m_pAudio = nullptr;
};

TEST_F(AudioManagerTest, ClipTableFromThePackedAudioTable) {
  ASSERT_NE(m_pAudio->AudioObject(), nullptr);
  EXPECT_EQ(m_pAudio->AudioObject()->Name(), "AudioSources");
  EXPECT_EQ(m_pAudio->AudioObject()->Parent(), m_w.Root());
  // 1, 2 (buttons), 7 (event), 10, 11, 12, 13 (music); the repeated (0, 1) and the bad entries
  // are not in it.
  EXPECT_EQ(m_pAudio->ClipCount(), 7u);
  ASSERT_TRUE(m_pAudio->GetAudioClip(AudioEventType::BUTTON_CLICK, 1));
  EXPECT_EQ(m_pAudio->GetAudioClip(AudioEventType::BUTTON_CLICK, 1)->Name(),
            "click");  // the first entry wins
  EXPECT_EQ(m_pAudio->GetAudioClip(AudioEventType::BACK_GROUND, 11)->Name(), "march");
  // IDs 12 and 13 are counted among the seven although they have no clip: a valid key gets its
  // entry even when the clip cannot be loaded.
  EXPECT_FALSE(m_pAudio->GetAudioClip(AudioEventType::BACK_GROUND, 12));  // not in the content
  EXPECT_FALSE(m_pAudio->GetAudioClip(AudioEventType::BACK_GROUND, 13));  // path refused
  // ID 1 exists only under BUTTON_CLICK, and an ID does not carry over to another type.
  EXPECT_FALSE(m_pAudio->GetAudioClip(AudioEventType::EVENT, 1));
  EXPECT_TRUE(HasLine("clip path refused: ../secret"));
  EXPECT_TRUE(HasLine("audio table entry 8 skipped"));
  EXPECT_TRUE(HasLine("audio table entry 9 skipped"));
  // One source per type, made on first use on "AudioSources".
  EXPECT_EQ(Source(AudioEventType::EVENT), Source(AudioEventType::EVENT));
  EXPECT_NE(Source(AudioEventType::EVENT), Source(AudioEventType::BUTTON_CLICK));
  EXPECT_EQ(&Source(AudioEventType::EVENT)->GetObject(), m_pAudio->AudioObject());
}

TEST_F(AudioManagerTest, WithoutTheTableEveryPlayLogsAMissingClip) {
  m_pRes->Destroy();
  // Lets the loader's removal take effect before the second manager starts, so that one finds no
  // table to read.
  Frames(1);
  AudioManager* other = m_w.World().CreateObject("Other")->AddComponent<AudioManager>();
  Frames(1);
  EXPECT_EQ(other->ClipCount(), 0u);
  PlayAudioMessage::Ins.ID = 1;
  other->PlayButtonClickAudio(&PlayAudioMessage::Ins);
  // The missing clip is logged once, and the backend is not reached at all.
  EXPECT_EQ(LinesWith("Try to get audio clip failed "), 1);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(AudioManagerTest, ButtonSoundsCutEachOtherAndTheMusicGoesOn) {
  Music(10);
  Button(1);
  Frames(1);
  Button(2);
  PlayAudioMessage::Ins.ID = 7;
  PlayAudioMessage::Ins.Loop = true;
  PlayAudioMessage::Ins.Volume = 30;  // button and event sounds ignore it
  m_pAudio->PlayEventAudio(&PlayAudioMessage::Ins);
  // The event sound plays on its own source and so does not stop the tap. Its line shows volume 1
  // although the request said 30.
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "play AudioSources theme 1 loop",
                         "play AudioSources click 1",
                         "stop AudioSources click 1",  // the new clip cuts the old one
                         "play AudioSources tap 1",
                         "play AudioSources goal 1 loop",
                     }));
  EXPECT_TRUE(Source(AudioEventType::BACK_GROUND)->IsPlaying());
  // The button sound is never looped, whatever the request says.
  Button(1);
  // Loop is still true in the shared message from the event sound above, so the manager itself
  // must have switched it off.
  EXPECT_FALSE(Source(AudioEventType::BUTTON_CLICK)->Loop());
  // Button and event requests leave the current music id alone.
  EXPECT_EQ(AudioManager::m_audioId, 10);
}

TEST_F(AudioManagerTest, VolumesArePercentages) {
  struct Case {
    int volume;
    float fraction;
  };
  for (const Case c : {Case{50, 0.5f}, Case{100, 1.0f}, Case{0, 0.0f}, Case{25, 0.25f}}) {
    m_pAudio->SetBGMVolume(c.volume);
    EXPECT_FLOAT_EQ(m_pAudio->MusicVolume(), c.fraction) << c.volume;
    // The new volume reaches the source at once, without a play in between.
    EXPECT_FLOAT_EQ(Source(AudioEventType::BACK_GROUND)->Volume(), c.fraction) << c.volume;
  }
  m_pAudio->SetEffectVolume(40);
  EXPECT_FLOAT_EQ(Source(AudioEventType::BUTTON_CLICK)->Volume(), 0.4f);
  EXPECT_FLOAT_EQ(Source(AudioEventType::EVENT)->Volume(), 0.4f);
  Button(1);
  EXPECT_FLOAT_EQ(Source(AudioEventType::BUTTON_CLICK)->Volume(), 0.4f);
  // Play: the type's volume x Volume / 100.
  m_pAudio->SetBGMVolume(50);
  PlayAudioMessage::Ins.ID = 11;
  PlayAudioMessage::Ins.Volume = 60;
  m_pAudio->Play(AudioEventType::BACK_GROUND, &PlayAudioMessage::Ins);
  // 0.5 for the music type x 60 / 100 = 0.3.
  EXPECT_FLOAT_EQ(Source(AudioEventType::BACK_GROUND)->Volume(), 0.3f);
  PlayAudioMessage::Ins.ID = 7;
  m_pAudio->Play(AudioEventType::EVENT, &PlayAudioMessage::Ins);
  // Volume is still 60 in the shared message: 0.4 x 60 / 100 = 0.24.
  EXPECT_FLOAT_EQ(Source(AudioEventType::EVENT)->Volume(), 0.24f);
  m_pAudio->SetVolume(80);  // the music volume without touching a source
  EXPECT_EQ(m_pAudio->GetVolume(), 80);
  EXPECT_FLOAT_EQ(Source(AudioEventType::BACK_GROUND)->Volume(), 0.3f);
  m_pAudio->LowerBGVolume();
  // A tenth of the stored music volume, 0.8 x 0.1 = 0.08. The 60 percent of the last request no
  // longer counts, and UpperBGVolume goes back to the full 0.8.
  EXPECT_FLOAT_EQ(Source(AudioEventType::BACK_GROUND)->Volume(), 0.08f);
  m_pAudio->UpperBGVolume();
  EXPECT_FLOAT_EQ(Source(AudioEventType::BACK_GROUND)->Volume(), 0.8f);
}

TEST_F(AudioManagerTest, TheCurrentMusicIsNotRestarted) {
  Music(10);
  Frames(1);
  Music(10);
  // One line for two requests: the second finds 10 already current and does nothing.
  EXPECT_EQ(Lines(), std::vector<std::string>{"play AudioSources theme 1 loop"});
  // After a stop of any type the same id plays again.
  StopType(AudioEventType::BUTTON_CLICK);
  // Stopping the button type clears the current music id although the music itself goes on
  // playing.
  EXPECT_EQ(AudioManager::m_audioId, -2);
  Music(10);
  EXPECT_EQ(Lines(), std::vector<std::string>{"play AudioSources theme 1 loop"});
  StopType(AudioEventType::BACK_GROUND);
  EXPECT_FALSE(Source(AudioEventType::BACK_GROUND)->IsPlaying());
  // Stopping a type also takes the clip off its source, not just the sound.
  EXPECT_FALSE(Source(AudioEventType::BACK_GROUND)->Clip());
  // A music request whose clip is missing still becomes the current music.
  Music(12);
  EXPECT_EQ(AudioManager::m_audioId, 12);
  EXPECT_EQ(LinesWith("Try to get audio clip failed "), 1);
  Music(12);
  // Still one message, because the second request for 12 is dropped as current before its clip is
  // looked up.
  EXPECT_EQ(LinesWith("Try to get audio clip failed "), 1);
  // Music needs the manager's object active in the scene.
  m_w.Root()->SetActive(false);
  Music(11);
  // The request for 11 was ignored as a whole while the root was inactive: it did not even become
  // the current music.
  EXPECT_EQ(AudioManager::m_audioId, 12);
  m_w.Root()->SetActive(true);
  // Null requests do nothing.
  m_pAudio->PlayBackgroundAudio(nullptr);
  m_pAudio->PlayButtonClickAudio(nullptr);
  m_pAudio->PlayEventAudio(nullptr);
  m_pAudio->Play(AudioEventType::EVENT, nullptr);
  m_pAudio->StopAudio(nullptr);
  EXPECT_EQ(AudioManager::m_audioId, 12);
}

TEST_F(AudioManagerTest, PlaylistFollowsOneTrackWithTheNextAndWraps) {
  m_pAudio->SetBGMIDList(std::vector<std::int32_t>{10, 11});
  EXPECT_TRUE(m_pAudio->IsChangeBGM());
  std::vector<std::string> played;
  // A track takes about 7 frames including the change to the next, so 40 frames are enough for the
  // five plays required below.
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    for (const auto& l : Lines()) {
      // Keeps only the starts; the recorder also writes a line when a track ends.
      if (l.rfind("play", 0) == 0) played.push_back(l);
    }
  }
  // Each 0.2 s track lasts 6 frames at 30 per second; the next starts the frame after it ends.
  ASSERT_GE(played.size(), 5u);
  EXPECT_EQ(played[0], "play AudioSources theme 1");
  EXPECT_EQ(played[1], "play AudioSources march 1");
  EXPECT_EQ(played[2], "play AudioSources theme 1");
  // The playlist sends its requests through the shared message with Loop off, since a looping
  // track would never end and let the next one follow.
  EXPECT_EQ(PlayAudioMessage::Ins.Loop, false);
  StopType(AudioEventType::BACK_GROUND);
  // Stopping the music type also switches the playlist off, so the frames that follow may start
  // nothing.
  EXPECT_FALSE(m_pAudio->IsChangeBGM());
  Frames(10);
  for (const auto& l : Lines()) EXPECT_NE(l.rfind("play", 0), 0u) << l;
  // The next list goes on after the entry played last.
  const int last = m_pAudio->IdListPreIndex();
  m_pAudio->SetBGMIDList(std::vector<std::int32_t>{10, 11});
  Frames(1);
  // The position survives the stop and the new list, and wraps at the end: after index 1 of two
  // entries comes 0.
  EXPECT_EQ(m_pAudio->IdListPreIndex(), (last + 1) % 2);
}

TEST_F(AudioManagerTest, PausedMusicHoldsThePlaylist) {
  m_pAudio->SetBGMIDList(std::vector<std::int32_t>{10, 11});
  Frames(1);
  EXPECT_EQ(Lines(), std::vector<std::string>{"play AudioSources theme 1"});
  m_pAudio->Pause();
  Frames(20);  // far longer than the 0.2 s track
  // A paused source must not be taken for a finished one, or the playlist would have moved on to
  // march during these frames.
  EXPECT_EQ(Lines(), std::vector<std::string>{"pause AudioSources theme 1"});
  EXPECT_TRUE(Source(AudioEventType::BACK_GROUND)->IsPaused());
  m_pAudio->Resume();
  Frames(1);
  // No end line yet: the track goes on from where it was paused and still has several frames left.
  EXPECT_EQ(Lines(), std::vector<std::string>{"unpause AudioSources theme 1"});
  // Stopping every source keeps the playlist: the next track follows.
  m_pAudio->Stop();
  Frames(1);
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"stop AudioSources theme 1", "play AudioSources march 1"}));
}

TEST_F(AudioManagerTest, PlaylistOfOneId) {
  // Equal to the current music: never plays.
  Music(10);
  // Stopped on the source itself, not through the manager, so 10 remains the current music and the
  // playlist's request for it is refused.
  Source(AudioEventType::BACK_GROUND)->Stop();
  Lines();
  m_pAudio->SetBGMIDList(std::vector<std::int32_t>{10});
  Frames(10);
  EXPECT_TRUE(Lines().empty());
  // Another id: plays once, then the next turn finds it current.
  m_pAudio->SetBGMIDList(std::vector<std::int32_t>{11});
  Frames(30);
  // 30 frames are 1 s, five times the track's length, and yet there is only one start: from then
  // on 11 is the current music.
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"play AudioSources march 1", "end AudioSources march 1"}));
  // No list or an empty one switches the playlist off.
  m_pAudio->SetBGMIDList(std::vector<std::int32_t>{});
  // The empty list is acted on in the manager's next frame, so the flag is read after one.
  Frames(1);
  EXPECT_FALSE(m_pAudio->IsChangeBGM());
  m_pAudio->SetBGMIDList(std::nullopt);
  Frames(1);
  EXPECT_FALSE(m_pAudio->IsChangeBGM());
}

TEST_F(AudioManagerTest, PauseStopAndResumeEverySource) {
  Music(10);
  Button(1);
  m_pAudio->Pause();
  EXPECT_TRUE(Source(AudioEventType::BACK_GROUND)->IsPaused());
  EXPECT_TRUE(Source(AudioEventType::BUTTON_CLICK)->IsPaused());
  m_pAudio->Resume();
  EXPECT_TRUE(Source(AudioEventType::BACK_GROUND)->IsPlaying());
  m_pAudio->Stop();
  EXPECT_FALSE(Source(AudioEventType::BACK_GROUND)->IsPlaying());
  EXPECT_FALSE(Source(AudioEventType::BUTTON_CLICK)->IsPlaying());
  // Unlike a stop by type, stopping every source keeps the id, so the same music still counts as
  // current.
  EXPECT_EQ(AudioManager::m_audioId, 10);  // unchanged
}

TEST_F(AudioManagerTest, TheSoundPreferenceGatesButtonAndEventSounds) {
  platform::Prefs& prefs = m_w.World().GetPrefs();
  struct Case {
    const char* name;
    std::optional<std::string> value;
    bool plays;
    bool logged;
  };
  // Only an object whose "value" is exactly the text "on" allows the sound, and a missing key
  // counts as allowed. Another text, such as "on " with its trailing space, is a valid refusal and
  // is not logged; a value that cannot be read refuses and is logged.
  const Case cases[] = {
      {"no key", std::nullopt, true, false},
      {"on", R"({"value":"on"})", true, false},
      {"off", R"({"value":"off"})", false, false},
      {"other member", R"({"value":"on ","x":1})", false, false},
      {"not json", "on", false, true},
      {"number value", R"({"value":1})", false, true},
      {"no value", R"({"state":"on"})", false, true},
      {"array", R"(["on"])", false, true},
  };
  for (const Case& c : cases) {
    if (c.value)
      prefs.SetString("sound", *c.value);
    else
      prefs.DeleteKey("sound");
    // Cleared for each case, so the count of logged messages below belongs to this preference text
    // alone.
    m_console.Clear();
    EXPECT_EQ(m_pAudio->SoundAllowed(), c.plays) << c.name;
    Button(1);
    PlayAudioMessage::Ins.ID = 7;
    m_pAudio->PlayEventAudio(&PlayAudioMessage::Ins);
    Music(10);  // music is never gated
    auto lines = Lines();
    // Three lines are button, event and music; one line is the music alone.
    ASSERT_EQ(lines.size(), c.plays ? 3u : 1u) << c.name;
    EXPECT_EQ(lines.back(), "play AudioSources theme 1 loop") << c.name;
    if (c.plays) {
      EXPECT_EQ(lines[0], "play AudioSources click 1") << c.name;
    }
    Button(1);  // a second check of the same text is not logged again
    // The same text has been checked several times by now, yet it is reported only once.
    EXPECT_EQ(LinesWith("\"sound\" preference"), c.logged ? 1 : 0) << c.name;
    Source(AudioEventType::BACK_GROUND)->Stop();
    Source(AudioEventType::BUTTON_CLICK)->Stop();
    Source(AudioEventType::EVENT)->Stop();
    // Without this the next case's request for music 10 would be dropped as current and its last
    // line would be missing.
    AudioManager::m_audioId = -2;
    Lines();
  }
  // A preference stored as a number is no JSON text either.
  prefs.SetInt("sound", 1);
  EXPECT_FALSE(m_pAudio->SoundAllowed());
}

TEST_F(AudioManagerTest, ButtonComponentPlaysOnAPrimaryClick) {
  // Has to come before the template is used, so that "ButtonAudioComponent" in the JSON can be
  // turned into a component.
  ButtonAudioComponent::RegisterFactory();
  auto tpl =
      platform::ObjectTemplate::FromJson(nlohmann::json::parse(R"({"name": "Ok", "components": [
        {"type": "ButtonAudioComponent", "m_EventType": 0, "m_AudioID": 2}]})"),
                                         "Ok");
  ASSERT_TRUE(tpl);
  platform::SceneObject* ok = tpl->Instantiate(m_w.World());
  platform::SceneObject* ev = m_w.World().CreateObject("Ev");
  auto* evc = ev->AddComponent<ButtonAudioComponent>();
  evc->m_EventType = AudioEventType::EVENT;
  evc->m_AudioID = 7;

  platform::PointerEventData right;
  right.button = platform::PointerButton::Right;
  // The result of 1 shows that the component received the click; it is the component that ignores
  // the right button.
  EXPECT_EQ(platform::SendPointerClick(*ok, right), 1);
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(platform::SendPointerClick(*ev, {}), 1);
  // A primary click, but the component's type is EVENT, and it plays nothing for that type.
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(platform::SendPointerClick(*ok, {}), 1);
  EXPECT_EQ(Lines(), std::vector<std::string>{"play AudioSources tap 1"});
  EXPECT_EQ(PlayAudioMessage::Ins.ID, 2);
  // A copy of the button plays the same sound.
  platform::SceneObject* copy = platform::Instantiate(*ok);
  ASSERT_NE(copy->GetComponent<ButtonAudioComponent>(), nullptr);
  // Wiped so that the 2 checked below can only have been written by the copy's click.
  PlayAudioMessage::Ins.ID = 0;
  EXPECT_EQ(platform::SendPointerClick(*copy, {}), 1);
  EXPECT_EQ(PlayAudioMessage::Ins.ID, 2);
  Lines();
  // Without a manager nothing happens.
  AppFacade::Instance().RemoveManager<AudioManager>();
  // The click still reaches the component, which finds no manager and leaves it at that.
  EXPECT_EQ(platform::SendPointerClick(*ok, {}), 1);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(AudioManagerTest, AButtonSoundMixedIntoAWavFile) {
  const std::string file = m_w.Tmp() / "out.wav";
  // Replaces the recorder, which the audio system owned, so m_pRec and Lines() must not be used
  // from here on.
  platform::AudioSystem::Of(m_w.World())
      .SetBackend(std::make_unique<platform::WavFileAudioBackend>(file));
  m_pAudio->SetEffectVolume(50);
  Button(1);                                                   // 0.1 s at level 0.5, at half volume
  Frames(9);                                                   // 0.3 s of output
  platform::AudioSystem::Of(m_w.World()).SetBackend(nullptr);  // closes the file

  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto mix = platform::AudioClip::DecodeWav(
      {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  ASSERT_TRUE(mix);
  // The output format is the backend's own: the clip went in as mono at 22050 and comes out as
  // stereo at 44100.
  EXPECT_EQ(mix->Frequency(), 44100);
  EXPECT_EQ(mix->Channels(), 2);
  // 9 frames of 1/30 s are 0.3 s, or 13230 samples per channel.
  EXPECT_NEAR(static_cast<double>(mix->Samples()), 0.3 * 44100, 1.0);
  std::int64_t loud = 0;
  double peak = 0;
  for (std::int64_t i = 0; i < mix->Samples(); ++i) {
    const float l = mix->Sample(i, 0);
    EXPECT_EQ(l, mix->Sample(i, 1));  // a mono clip on both channels
    peak = std::max(peak, static_cast<double>(std::fabs(l)));
    // The clip has a constant level, so a small threshold is enough to tell it from the silence
    // after it.
    if (std::fabs(l) > 0.01f) ++loud;
  }
  // Clip level 0.5 x effect volume 0.5 = 0.25.
  EXPECT_NEAR(peak, 0.25, 1e-3);
  // 0.1 s at the output rate is 4410 samples; the same count as in the clip, 2205, would mean it
  // played at double speed.
  EXPECT_NEAR(static_cast<double>(loud), 0.1 * 44100, 2.0);  // the clip's length
}

// Derives from AssetWorld directly, so the made-up table and clips of the other fixture are not
// packed and the real content can be.
class BundledSound : public AssetWorld {};

TEST_F(BundledSound, TheButtonSoundOfTheContentLoads) {
  PackOptions o;
  o.strSourceDir = (std::filesystem::path(CLIENT_SOURCE_DIR) / "content").string();
  o.strOutDir = Streaming();
  std::string error;
  ASSERT_TRUE(ArchivePacker::Pack(o, &m_kReport, &error)) << error;
  AudioManager* audio = AppFacade::Instance().AddManager<AudioManager>();
  // The manager reads its table on its first frame; before that there is no clip to ask for.
  Frames(1);
  std::shared_ptr<platform::AudioClip> click = audio->GetAudioClip(AudioEventType::BUTTON_CLICK, 1);
  ASSERT_TRUE(click);
  EXPECT_EQ(click->Name(), "click");
  EXPECT_GT(click->Length(), 0.05);
  EXPECT_LT(click->Length(), 0.5);
  float peak = 0;
  for (float v : click->Data()) peak = std::max(peak, std::fabs(v));
  EXPECT_GT(peak, 0.3f);  // audible, not clipped
  EXPECT_LT(peak, 0.99f);
}

}  // namespace
}  // namespace app::test
