// A client world for the match view: the resource and archive managers, the packaged stance
// library, match text table, kit sprites and audio table, token templates made in code, and a
// match view object ("MatchView" with "2dRoot") carrying the factory and the host. Callbacks the
// host hands the scripts are recorded as text lines.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/app/assets/AssetFixture.h"
#include "app/audio/AudioManager.h"
#include "platform_api/audio/AudioSystem.h"
#include "match_engine/facade/EngineMatchMgr.h"
#include "match_view/EngineStart.h"
#include "match_view/MyFactory.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Text.h"
#include "tests/match_engine/sample_match.h"

namespace matchview::test {

inline std::shared_ptr<platform::ObjectTemplate> TemplateOf(const std::string& json) {
  std::string error;
  auto t =
      platform::ObjectTemplate::FromJson(nlohmann::json::parse(json), "token", nullptr, &error);
  EXPECT_TRUE(t) << error;
  return t;
}

// A short mono 16-bit PCM WAV file.
inline std::string Wav(int samples = 441) {
  auto le = [](std::string& s, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  std::string w = "RIFF";
  le(w, 36 + samples * 2, 4);
  w += "WAVEfmt ";
  le(w, 16, 4);
  le(w, 1, 2);
  le(w, 1, 2);
  le(w, 22050, 4);
  le(w, 44100, 4);
  le(w, 2, 2);
  le(w, 16, 2);
  w += "data";
  le(w, samples * 2, 4);
  for (int i = 0; i < samples; ++i) le(w, (i % 50) * 400, 2);
  return w;
}

inline MyFactorySettings TokenTemplates() {
  MyFactorySettings s;
  s.PlayerObj = TemplateOf(R"({"name": "Player", "components": [{"type": "Image"}],
    "children": [
      {"name": "cloth", "components": [{"type": "Image"}]},
      {"name": "upEffect"}, {"name": "downEffect"}, {"name": "halo"},
      {"name": "Text", "components": [{"type": "Text"}]}]})");
  s.BallObj = TemplateOf(R"({"name": "Ball", "components": [{"type": "Image"}]})");
  s.ShadowObj = TemplateOf(R"({"name": "Shadow", "components": [{"type": "Image"}]})");
  return s;
}

class MatchViewWorld : public app::test::AssetWorld {
 protected:
  MatchViewWorld() {
    Packaged("Localization/stancedata.json",
             Tobra::test::SourceFile("content/Localization/stancedata.json"));
    Packaged("Localization/match_zh_cn.txt", "600000==kick-off\n101=={2} passes to {1}, {3}\n");
    EngineStart::SC.reset();
    EngineStart::USE_3D = false;
    EngineStart::Swich3D = false;
    EngineStart::TEMP_PLAYERNAME = " ";
    Tobra::EngineMatchMgr::Instance().RemoveAllEvents();
    Tobra::EngineMatchMgr::Instance().RegisterPenaltyScoreUpdate(nullptr);
  }
  ~MatchViewWorld() override {
    Tobra::EngineMatchMgr::Instance().RemoveAllEvents();
    Tobra::EngineMatchMgr::Instance().RegisterPenaltyScoreUpdate(nullptr);
  }

  // Packs what is read from archives: the kit sprites (the image loader reads archives) and the
  // audio table with sound 207.
  void PackArchives() {
    app::test::Tree tree = {{"Audio/AudioCfg.json", R"({"AudioData": [{"ID": 207, "Type": 100,
               "Clip": {"$asset": "Audio/pass", "type": "AudioClip"}}]})"},
                            {"Audio/pass.wav", Wav()}};
    for (const char* id : {"01", "02", "03", "04", "09"})
      tree[std::string("Texture/UI/MatchEngine/2buzheng_dot_") + id + ".png"] =
          app::test::PngBytes(4, 4);
    Pack(tree);
  }

  // The audio manager over a recording speaker, with sound 207 in its table (PackArchives first).
  platform::RecordingAudioBackend& WithAudio() {
    auto rec = std::make_unique<platform::RecordingAudioBackend>();
    platform::RecordingAudioBackend& out = *rec;
    platform::AudioSystem::Of(m_w.World()).SetBackend(std::move(rec));
    app::AppFacade::Instance().AddManager<app::AudioManager>();
    Frames(1);
    out.Clear();
    return out;
  }

  // The view object: a 1100 x 750 rectangle with "2dRoot", the factory, then the host.
  EngineStart* MakeHost(bool bWithFactory = true, platform::Image* transition = nullptr) {
    platform::SceneObject* view = m_w.World().CreateObject("MatchView");
    view->AddComponent<platform::RectTransform>()->SetSizeDelta({1100, 750});
    m_w.World().CreateObject("2dRoot", view);
    if (bWithFactory) view->AddComponent<MyFactory>(TokenTemplates());
    EngineStartSettings s;
    s.TransitionImage = transition;
    return view->AddComponent<EngineStart>(s);
  }

  // Records every script-facing callback as a line: "event T team json-length", "time",
  // "score H A", "penalty", "texts", "events".
  void Record(EngineStart& host) {
    host.RegisterEngineEvent([this](int type, const std::string& json, int team) {
      m_kCalls.push_back("event " + std::to_string(type) + " " + std::to_string(team) +
                         (json.empty() ? " empty" : ""));
      m_kJson.push_back(json);
    });
    host.RegisterScoreUpdate([this](int a, int b) {
      m_kCalls.push_back("score " + std::to_string(a) + " " + std::to_string(b));
    });
    host.RegisterPenaltyScoreUpdate([this](const std::string&) { m_kCalls.push_back("penalty"); });
    host.RegisterTimeUpdate([this](float) { ++m_iClock; });
  }
  std::vector<std::string> TakeCalls() {
    auto c = std::move(m_kCalls);
    m_kCalls.clear();
    m_kJson.clear();
    return c;
  }
  void Fixed(int n) {
    for (int i = 0; i < n; ++i) m_w.World().Step(EngineStart::kFixedStep);
  }

  std::vector<std::string> m_kCalls;
  std::vector<std::string> m_kJson;
  int m_iClock = 0;
};

}  // namespace matchview::test
