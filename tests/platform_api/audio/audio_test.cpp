// Audio clips read from WAV files, audio sources played, paused and stopped over frames, and the
// backends: the recording one and the one that mixes into a WAV file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tests/common/TempDir.h"
#include "tests/platform_api/TestSupport.h"
#include "platform_api/assets/AssetDecoders.h"
#include "platform_api/audio/AudioClip.h"
#include "platform_api/audio/AudioSource.h"
#include "platform_api/audio/AudioSystem.h"
#include "platform_api/scene/World.h"

namespace {

using namespace platform;

// Builds WAV byte strings by hand and checks how AudioClip decodes, refuses and encodes them. Then
// it drives AudioSource objects through World steps and reads back what the audio backend got. The
// byte helpers write little-endian, and Wav() joins their output into whole files, so each test
// controls every header field. Playback moves on only when the world is stepped, so positions and
// end times follow from the step lengths and need no waiting. The fixture's tests compare a
// recorded event log, while the mix test decodes the written file with the same decoder the first
// tests cover.
void U16(std::string& s, unsigned v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void U32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A WAV file with one format chunk (tag, channels, rate, bits) and the given data bytes; extra
// chunks can go before the data.
std::string Wav(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits,
                const std::string& data, const std::string& before = {}, bool extensible = false,
                std::uint32_t dataSize = UINT32_MAX) {
  std::string fmt;
  // In the extensible form the outer tag only marks the layout. The real sample format then goes
  // into the first two bytes of the sub-format below.
  U16(fmt, extensible ? 0xFFFE : tag);
  U16(fmt, channels);
  U32(fmt, rate);
  // Bytes per second, then bytes per frame: 16-bit stereo at 44100 gives 176400 and 4.
  U32(fmt, rate * channels * bits / 8);
  U16(fmt, channels * bits / 8);
  U16(fmt, bits);
  if (extensible) {
    // Size of the extension that follows: 2 for the valid bits, 4 for the channel mask and 16 for
    // the sub-format (tag plus 14 bytes) make 22.
    U16(fmt, 22);
    U16(fmt, bits);
    U32(fmt, 0);
    U16(fmt, tag);
    // The explicit length is needed because the literal holds zero bytes, and appending it as a C
    // string would stop at the first one.
    fmt.append("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  std::string body = "WAVE";
  body += "fmt ";
  U32(body, static_cast<std::uint32_t>(fmt.size()));
  body += fmt;
  body += before;
  body += "data";
  // UINT32_MAX stands for "use the real size". Any other value is written as given, so a header
  // can disagree with the bytes that follow.
  U32(body, dataSize == UINT32_MAX ? static_cast<std::uint32_t>(data.size()) : dataSize);
  body += data;
  std::string out = "RIFF";
  // The RIFF size counts from "WAVE" on and leaves out the eight bytes before it.
  U32(out, static_cast<std::uint32_t>(body.size()));
  return out + body;
}

// The clip is decoded from a view into the string, so the bytes are not copied on the way in. A
// null result means refusal, with the reason in error when the caller passes one.
std::shared_ptr<AudioClip> Decode(const std::string& bytes, std::string* error = nullptr) {
  return AudioClip::DecodeWav({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                              error);
}

// Going through uint16_t keeps the two's complement bits of negative values: -32768 becomes 0x8000
// and is stored as 00 80.
std::string Int16s(std::initializer_list<int> v) {
  std::string s;
  for (int x : v) U16(s, static_cast<unsigned>(static_cast<std::uint16_t>(x)));
  return s;
}

// A mono 441 Hz sine. The frame count is rounded, so 0.1 s at 22050 gives exactly 2205 frames.
std::shared_ptr<AudioClip> Tone(const std::string& name, double seconds, int rate,
                                float amplitude) {
  const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
  std::vector<float> s(frames);
  for (std::size_t i = 0; i < frames; ++i)
    s[i] = amplitude * static_cast<float>(std::sin(2 * M_PI * 441.0 * i / rate));
  return AudioClip::Create(name, 1, rate, std::move(s));
}

// The inputs are full scale or power-of-two fractions of it, so the decoded floats are exact and
// can be compared without a tolerance.
TEST(AudioClip, ReadsEverySampleFormat) {
  struct Case {
    const char* name;
    std::string wav;
    int channels;
    std::vector<float> samples;
  };
  std::string pcm24;
  // Three bytes each, low byte first. Full scale is 0x800000, so 0x400000 reads as 0.5 and
  // -0x800000, stored as 00 00 80, as -1.
  for (int v : {0x400000, -0x800000}) {
    pcm24.push_back(static_cast<char>(v & 0xFF));
    pcm24.push_back(static_cast<char>((v >> 8) & 0xFF));
    pcm24.push_back(static_cast<char>((v >> 16) & 0xFF));
  }
  std::string pcm32;
  U32(pcm32, 0x40000000u);
  U32(pcm32, 0x80000000u);
  std::string f32;
  for (float f : {0.25f, -1.0f}) {
    std::uint32_t u;
    // Copies the bit pattern; a cast would convert the number instead.
    std::memcpy(&u, &f, 4);
    U32(f32, u);
  }
  std::string f64;
  for (double d : {0.5, -0.125}) {
    std::uint64_t u;
    std::memcpy(&u, &d, 8);
    // Low word first, so that the eight bytes end up little-endian as a whole.
    U32(f64, static_cast<std::uint32_t>(u));
    U32(f64, static_cast<std::uint32_t>(u >> 32));
  }
  // Eight-bit samples are unsigned around 0x80: 0xC0 is (192 - 128) / 128 = 0.5 and 0x00 is -1. In
  // the unset-size case the six bytes hold one 4-byte stereo frame and a half, and the half with
  // the 5 is dropped.
  const Case cases[] = {
      {"pcm8", Wav(1, 1, 8000, 8, std::string("\x80\xC0\x00", 3)), 1, {0.0f, 0.5f, -1.0f}},
      {"pcm16 stereo", Wav(1, 2, 44100, 16, Int16s({16384, -32768})), 2, {0.5f, -1.0f}},
      {"pcm24", Wav(1, 1, 48000, 24, pcm24), 1, {0.5f, -1.0f}},
      {"pcm32", Wav(1, 1, 48000, 32, pcm32), 1, {0.5f, -1.0f}},
      {"float32", Wav(3, 1, 22050, 32, f32), 1, {0.25f, -1.0f}},
      {"float64", Wav(3, 1, 22050, 64, f64), 1, {0.5f, -0.125f}},
      {"extensible pcm16", Wav(1, 1, 44100, 16, Int16s({-16384}), {}, true), 1, {-0.5f}},
      // An odd-sized chunk before the data is padded to an even size.
      {"padded chunk",
       Wav(1, 1, 8000, 16, Int16s({8192}),
           std::string("LIST\x03\x00\x00\x00"
                       "abc\x00",
                       12)),
       1,
       {0.25f}},
      // A streamed file that never set the data size keeps what is there, in whole frames.
      {"unset size",
       Wav(1, 2, 8000, 16, Int16s({16384, 16384, 5}), {}, false, 0xFFFFFFF0u),
       2,
       {0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto clip = Decode(c.wav, &error);
    ASSERT_TRUE(clip) << c.name << ": " << error;
    EXPECT_EQ(clip->Channels(), c.channels) << c.name;
    // Data() holds the channels interleaved, while Samples() counts frames, hence the division by
    // the channel count below.
    EXPECT_EQ(clip->Data(), c.samples) << c.name;
    EXPECT_EQ(clip->Samples(), static_cast<std::int64_t>(c.samples.size()) / c.channels) << c.name;
  }
}

TEST(AudioClip, RefusesFilesItCannotRead) {
  // 48 bytes: 12 of RIFF header, 24 of format chunk, 8 of data chunk header and 4 of samples. The
  // cuts below rely on this layout.
  const std::string good = Wav(1, 1, 8000, 16, Int16s({1, 2}));
  struct Case {
    const char* name;
    std::string wav;
    const char* error;
  };
  std::string noFormat = "RIFF";
  // "WAVE", "data" and the zero size make up the 12 bytes; the file is well formed except that no
  // format chunk comes first.
  U32(noFormat, 12);
  noFormat += "WAVEdata";
  U32(noFormat, 0);
  // The cut at 36 ends right after the format chunk, so no data chunk is found. The cut at 30
  // leaves 10 of the 16 format bytes, and the one at 10 does not even hold the RIFF header.
  const Case cases[] = {
      {"not riff", "RIFX" + good.substr(4), "not a WAV file"},
      {"too short", good.substr(0, 10), "not a WAV file"},
      {"data first", noFormat, "WAV data before its format"},
      {"no data", good.substr(0, 36), "WAV file without a data chunk"},
      {"adpcm", Wav(2, 1, 8000, 4, "ab"), "WAV sample format not supported"},
      {"12 bit", Wav(1, 1, 8000, 12, "ab"), "WAV sample size not supported"},
      {"no channels", Wav(1, 0, 8000, 16, "ab"), "WAV channel count out of range"},
      {"nine channels", Wav(1, 9, 8000, 16, "ab"), "WAV channel count out of range"},
      {"rate 0", Wav(1, 1, 0, 16, "ab"), "WAV sample rate out of range"},
      {"format cut", good.substr(0, 30), "WAV format chunk truncated"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Decode(c.wav, &error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST(AudioClip, EncodesSixteenBitAndReadsBackAsAnAsset) {
  // Two stereo frames. The third value is out of range and the fourth is not a number, to show
  // what happens to each.
  auto clip = AudioClip::Create("beep", 2, 8000, {0.5f, -0.5f, 2.0f, NAN});
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Data()[3], 0.0f);  // not finite -> silence
  const auto bytes = clip->EncodeWav16();
  // A 44-byte header plus 2 frames x 2 channels x 2 bytes.
  ASSERT_EQ(bytes.size(), 44u + 8u);
  const std::string s(bytes.begin(), bytes.end());
  // DecodeInput needs a source for entries and references. A WAV file has neither, so this one
  // finds nothing.
  struct Src : AssetSource {
    std::shared_ptr<Asset> LoadEntry(const std::string&, const AssetType&) override {
      return nullptr;
    }
    std::shared_ptr<Asset> ResolveReference(const std::string&, const AssetType&) override {
      return nullptr;
    }
    std::string Describe() const override { return "test"; }
  } src;
  const DecodeInput in{"audio/beep.wav", "beep", "wav", s, src};
  // The type is worked out from the extension and bytes, which lets the decode below ask for Any()
  // and still get a clip.
  EXPECT_EQ(AssetDecoders::NaturalType("wav", s), AssetType::Of<AudioClip>());
  auto back = AssetAs<AudioClip>(AssetDecoders::Decode(AssetType::Any(), in, nullptr));
  ASSERT_TRUE(back);
  // The 52 bytes have no room for a name, so it has to come from the decode input.
  EXPECT_EQ(back->Name(), "beep");
  EXPECT_EQ(back->Frequency(), 8000);
  ASSERT_EQ(back->Samples(), 2);
  // One 16-bit step is about 0.00003, so the tolerance allows for rounding but not for a wrong
  // scale.
  EXPECT_NEAR(back->Sample(0, 0), 0.5f, 1e-4);
  EXPECT_NEAR(back->Sample(0, 1), -0.5f, 1e-4);
  EXPECT_NEAR(back->Sample(1, 0), 1.0f, 1e-4);  // clamped
  // One value cannot fill a stereo frame, and a rate of 0 gives no duration; both are refused with
  // null.
  EXPECT_FALSE(AudioClip::Create("odd", 2, 8000, {0.1f}));
  EXPECT_FALSE(AudioClip::Create("rate", 1, 0, {0.1f}));
}

// Gives each test a world with a recording backend and one active source without a clip.
class AudioWorld : public ::testing::Test {
 protected:
  AudioWorld() : world(testing_support::TestWorldOptions()) {
    auto rec = std::make_unique<RecordingAudioBackend>();
    // The raw pointer is taken before the move hands ownership to the audio system. It stays
    // usable only while that backend is installed.
    recorder = rec.get();
    AudioSystem::Of(world).SetBackend(std::move(rec));
    object = world.CreateObject("Speaker");
    source = object->AddComponent<AudioSource>();
  }
  void Frame() { world.Step(1.0 / 30.0); }

  World world;
  RecordingAudioBackend* recorder = nullptr;
  SceneObject* object = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioWorld, AClipPlaysForItsLengthThenStops) {
  // The length is an exact multiple of the step, so the end falls on a frame boundary.
  source->SetClip(Tone("tone", 0.1, 22050, 0.5f));  // 2205 frames; 735 per 1/30 s frame
  Frame();
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  Frame();
  EXPECT_NEAR(source->Time(), 1.0 / 30, 1e-4);
  Frame();
  EXPECT_TRUE(source->IsPlaying());
  Frame();  // 3 x 735 = 2205: done at the start of this frame
  EXPECT_FALSE(source->IsPlaying());
  // Reaching the end also rewinds the position.
  EXPECT_EQ(source->Time(), 0.0);
  EXPECT_EQ(recorder->Lines(),
            (std::vector<std::string>{"play Speaker tone 1", "end Speaker tone 1"}));
  // Four Frame() calls have run, one before Play() and three after, so the end event belongs to
  // frame 4.
  EXPECT_EQ(recorder->Events()[1].iFrame, 4);
}

TEST_F(AudioWorld, LoopPauseResumeStopAndVolume) {
  source->SetClip(Tone("tone", 0.05, 22050, 0.5f));
  source->SetLoop(true);
  // The log checked at the end has no volume line for this call, since the clamped value equals
  // the current one.
  source->SetVolume(2.0f);  // clamped: unchanged at 1
  source->Play();
  // Ten steps are a third of a second, more than six passes of the 0.05 s clip.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(source->IsPlaying());  // looped well past its length
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  const double at = source->Time();
  Frame();
  EXPECT_EQ(source->Time(), at);  // paused: no progress
  source->UnPause();
  source->UnPause();  // not paused any more: nothing
  Frame();
  // One step moves 735 frames, less than the loop's roughly 1100, so the position cannot wrap
  // round to the same value.
  EXPECT_NE(source->Time(), at);
  source->SetVolume(-1.0f);
  EXPECT_EQ(source->Volume(), 0.0f);
  source->Stop();
  source->Stop();
  // The second UnPause() and the second Stop() leave no line: only real changes of state reach the
  // backend.
  EXPECT_EQ(recorder->Lines(),
            (std::vector<std::string>{"play Speaker tone 1 loop", "pause Speaker tone 1 loop",
                                      "unpause Speaker tone 1 loop", "volume Speaker tone 0 loop",
                                      "stop Speaker tone 0 loop"}));
}

TEST_F(AudioWorld, AnInactiveSourceDoesNotPlayAndDeactivationStopsIt) {
  testing_support::ConsoleCapture console;
  // Playing without a clip is silent. The check for a single console line below counts on that.
  source->Play();  // no clip: nothing
  EXPECT_FALSE(source->IsPlaying());
  source->SetClip(Tone("tone", 1.0, 8000, 0.5f));
  source->SetEnabled(false);
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  ASSERT_EQ(console.lines.size(), 1u);
  EXPECT_EQ(console.lines[0].text, "Can not play a disabled audio source");
  source->SetEnabled(true);
  source->Play();
  // Switching off the owning object stops the source although the component itself stays enabled.
  object->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  // A new clip stops the old one.
  object->SetActive(true);
  source->Play();
  // The stop is logged under the old clip's name, and the new clip does not start by itself.
  source->SetClip(Tone("other", 1.0, 8000, 0.5f));
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(recorder->Lines(),
            (std::vector<std::string>{"play Speaker tone 1", "stop Speaker tone 1",
                                      "play Speaker tone 1", "stop Speaker tone 1"}));
}

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(AudioMix, TwoSourcesMixIntoAWavFile) {
  testing_support::TempDir tmp;
  const auto file = tmp.Path() / "mix.wav";
  {
    // The inner scope ends the world, and the backend it owns, before the file is read back.
    World world(testing_support::TestWorldOptions());
    auto backend = std::make_unique<WavFileAudioBackend>(file);
    ASSERT_TRUE(backend->IsOpen());
    AudioSystem::Of(world).SetBackend(std::move(backend));
    SceneObject* o = world.CreateObject("Speakers");
    AudioSource* a = o->AddComponent<AudioSource>();
    AudioSource* b = o->AddComponent<AudioSource>();
    // A constant level makes the mix easy to read: 0.5 at volume 0.5 plus 0.2 at full volume.
    a->SetClip(AudioClip::Create("a", 1, 44100, std::vector<float>(4410, 0.5f)));  // 0.1 s
    a->SetVolume(0.5f);
    b->SetClip(
        AudioClip::Create("b", 2, 22050, std::vector<float>(2 * 4410, 0.2f)));  // 0.2 s stereo
    // One step before Play() puts 0.1 s of silence at the start of the file. Both sources then
    // sound from 0.1 s, a until 0.2 s and b until 0.3 s.
    world.Step(0.1);
    a->Play();
    b->Play();
    for (int i = 0; i < 3; ++i) world.Step(0.1);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
    // Output grows with every step, silent or not: 4 x 0.1 s x 44100 = 17640 frames.
    EXPECT_EQ(AudioSystem::Of(world).OutputFrames(), 4u * 4410u);
  }
  const std::string wav = ReadFile(file);
  auto clip = Decode(wav);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->Frequency(), 44100);
  ASSERT_EQ(clip->Samples(), 4 * 4410);  // 0.4 s: the whole run
  // Reads the left channel at a time in the file; 0.15 s is frame 6615. The sample times sit
  // mid-step, away from the starts and ends.
  auto at = [&](double seconds) {
    return clip->Sample(static_cast<std::int64_t>(seconds * 44100), 0);
  };
  EXPECT_EQ(at(0.05), 0.0f);           // before anything played
  EXPECT_NEAR(at(0.15), 0.45f, 1e-3);  // both
  EXPECT_NEAR(at(0.25), 0.2f, 1e-3);   // only the longer one
  EXPECT_EQ(at(0.35), 0.0f);           // both over
  // The right channel has the same level, so the mono clip goes to both sides undiminished.
  EXPECT_NEAR(clip->Sample(static_cast<std::int64_t>(0.15 * 44100), 1), 0.45f, 1e-3);
}

TEST(AudioMix, AnUnwritableFileIsReported) {
  // The capture has to be in place first, because the error is logged while the backend is
  // constructed.
  testing_support::ConsoleCapture console;
  WavFileAudioBackend backend("/nonexistent-folder/x/mix.wav");
  EXPECT_FALSE(backend.IsOpen());
  ASSERT_FALSE(console.lines.empty());
  EXPECT_EQ(console.lines[0].kind, LogKind::Error);
}

}  // namespace
