// The 3D stage with the bundled stand-in scene and templates, loaded and shown: the shared
// fixture of the stage suites.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "match_view/MatchSceneLoader.h"
#include "match_view/MatchViewComponents.h"
#include "match_view/stage3d/EngineDataMgr.h"
#include "match_view/stage3d/RealTimeMatchMgr.h"
#include "match_view/stage3d/StadiumManager.h"
#include "tests/match_view/match_view_fixture.h"

namespace matchview::test {

class StageTest : public MatchViewWorld {
 protected:
  void SetUp() override {
    RegisterMatchViewComponents();
    m_w.Tmp().Write("data/Scenes/Match.json", Tobra::test::SourceFile("content/Scene/Match.json"));
    // The stand-in templates, controllers, materials and textures as packaged resources.
    const std::filesystem::path src = std::filesystem::path(CLIENT_SOURCE_DIR) / "content";
    for (const auto& e : std::filesystem::recursive_directory_iterator(src / "3dEnginePrefabs")) {
      if (!e.is_regular_file()) continue;
      const std::string rel = std::filesystem::relative(e.path(), src).generic_string();
      Packaged(rel, Tobra::test::SourceFile("content/" + rel));
    }
    RealTimeMatchMgr::Instance().ResetState();
    EngineStart::USE_3D = true;
    m_w.World().CreateObject("Loader")->AddComponent<MatchSceneLoader>();
    for (int i = 0; i < 40 && !(StadiumManager::Instance && StadiumManager::Instance->Loaded());
         ++i)
      m_w.Frame();
    ASSERT_TRUE(StadiumManager::Instance);
    ASSERT_TRUE(StadiumManager::Instance->Loaded());
    // The scripts show the stage.
    m_w.World().Find("3DEngineNode")->Find("3DEngine")->SetActive(true);
    m_pStage = StadiumManager::Instance.Get();
  }
  void TearDown() override {
    EngineStart::USE_3D = false;
    RealTimeMatchMgr::Instance().OnNotify = nullptr;
    RealTimeMatchMgr::Instance().ResetState();
  }
  EngineDataMgr& Data() { return EngineDataMgr::Instance(); }
  std::shared_ptr<Tobra::EventArgs> Args(int team, std::vector<std::string> ids) {
    auto a = std::make_shared<Tobra::EventArgs>(Tobra::TeamEnum{team});
    a->playerIds = std::move(ids);
    return a;
  }
  // A footballer of a side handed out under an id.
  Footballer3dBase* HandOut(int team, const std::string& id) {
    return m_pStage->GetAPlayer(team, id, false);
  }
  StadiumManager* m_pStage = nullptr;
};

}  // namespace matchview::test
