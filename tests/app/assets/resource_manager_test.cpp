// The resource loader over packed archives and packaged resources: the order of attempts, asset
// names matched on path boundaries, keep times and unloading, over-frames loads and their
// frames, script files, tables, scenes, templates and the version text.
#include <gtest/gtest.h>

#include "tests/app/assets/AssetFixture.h"
#include "platform_api/assets/Scenes.h"
#include "platform_api/env/Application.h"
#include "platform_api/render/SpriteRenderer.h"

namespace app {
namespace {

using test::AssetWorld;
using test::ModeGuard;
using test::Tree;

// Packs one small tree before every test, asks the loader for its entries by name, and checks both
// what comes back and which archives are loaded afterwards. The layout below decides the archive
// names the tests expect: a plain folder becomes one archive named after its path in lower case,
// the mark "each" gives every file its own archive, and "tree" also takes in the folders below.
// Packaged() puts files outside the archives, to reach the later attempts. Tests move time on by
// running frames, so keep times and callbacks are counted in frames.
const Tree kContent = {
    {"Localization/stancedata.json", R"({"stances":[]})"},
    {"Localization/stancedata_old.json", "old"},
    {"Localization/other.txt", "other"},
    {"Lua/.archive", "tree"},
    {"Lua/domain.lua", "-- domain"},
    {"Lua/Main.lua", "-- main"},
    {"Lua/Logic/Common/LuaObjMgr.lua", "-- objmgr"},
    {"Solo/.archive", "each"},
    {"Solo/Item.txt", "solo item"},
    {"UI/Atlas/card.png", test::PngBytes(4, 2)},
    {"UI/Atlas/Default.png", test::PngBytes(1, 1)},
    {"UI/Card.json",
     R"({"name":"Card","components":[{"type":"Image","sprite":{"$asset":"UI/Atlas/card","type":"Sprite"}}]})"},
    {"Tables/Common/a.txt", "table a"},
    {"Tables/Common/b.txt", "table b"},
    {"Scenes/.archive", "each"},
    {"Scenes/Ground.json", R"({"objects":[{"name":"Pitch"}]})"},
};

class ResourceManagerTest : public AssetWorld {
 protected:
  void SetUp() override { Pack(kContent); }
  // Takes the stored archive name, lower-case and with ".ab". It asks the loader afresh on each
  // call, so it can serve as a loop condition while frames run.
  bool Loaded(const std::string& name) {
    const auto names = LoadedArchiveNames();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
};

TEST_F(ResourceManagerTest, TriesFolderThenWholeNameThenPackaged) {
  auto stance = m_pRes->LoadTextAsset("Localization/stancedata");
  ASSERT_TRUE(stance);
  // Both stance files lie in the same archive, so a match on the beginning of the name alone could
  // return "old" here.
  EXPECT_EQ(stance->Text(), R"({"stances":[]})") << "not localization/stancedata_old";
  EXPECT_TRUE(Loaded("localization.ab"));

  EXPECT_EQ(m_pRes->LoadText("Solo/Item"), "solo item") << "no folder archive: the whole name's";
  EXPECT_TRUE(Loaded("solo/item.ab"));

  Packaged("Only/Packaged.txt", "from the package");
  EXPECT_EQ(m_pRes->LoadText("Only/Packaged"), "from the package");
  EXPECT_EQ(m_pRes->LoadText("Only/Nothing"), std::nullopt);

  // A folder archive that does not hold the name ends the archive attempts there.
  Packaged("Localization/extra.txt", "packaged extra");
  // localization.ab exists but has no "extra", so the answer has to come from the package.
  EXPECT_EQ(m_pRes->LoadText("Localization/extra"), "packaged extra");

  // A name whose object is alive comes from the table, whatever type is asked.
  const std::size_t archives = LoadedArchiveNames().size();
  // The archive count taken before these two requests must still hold after them: a live object is
  // answered without opening anything.
  EXPECT_EQ(
      m_pRes->Load("Localization/stancedata", platform::AssetType::Of<platform::TextAsset>(), false)
          .asset,
      stance);
  EXPECT_EQ(m_pRes->LoadSprite("Localization/stancedata"), nullptr)
      << "a cached text asset is no sprite";
  EXPECT_EQ(LoadedArchiveNames().size(), archives);
}

TEST_F(ResourceManagerTest, AssetNamesMatchOnPathBoundaries) {
  ModeGuard mode(GameMode::REL);
  auto lua = m_pAB->LoadSync("Lua");
  ASSERT_TRUE(lua);
  // "lua/domain.lua" also ends in "main.lua". A plain suffix match that takes the first hit would
  // return "-- domain" for "Main", so this order is what gives the next check its force.
  ASSERT_EQ(lua->GetAllAssetNames().front(), "lua/domain.lua") << "the fixture puts the trap first";
  const auto text = platform::AssetType::Of<platform::TextAsset>();
  EXPECT_EQ(platform::AssetAs<platform::TextAsset>(m_pRes->GetAssetBundleAsset(lua, "Main", text))
                ->Text(),
            "-- main");
  // "ain" is a suffix of "main" but does not start at a path boundary, so nothing may match.
  EXPECT_EQ(m_pRes->GetAssetBundleAsset(lua, "ain", text), nullptr);
  EXPECT_EQ(m_pRes->GetAssetBundleAsset(lua, "Lua/Main", text)->Name(), "main");
  EXPECT_EQ(m_pRes->GetAssetBundleAsset(nullptr, "Main", text), nullptr);

  // Scripts through the enciphered "Lua" archive, not cached and never unloaded.
  EXPECT_EQ(m_pRes->LoadLua("Main"), "-- main");
  EXPECT_EQ(m_pRes->LoadLua("Logic/Common/LuaObjMgr"), "-- objmgr");
  EXPECT_EQ(m_pRes->LoadLua("Missing"), std::nullopt);
  // 200 frames of 1/30 s are about 6.7 s, more than twice the 3 s after which an ordinary archive
  // used once is unloaded.
  Frames(200);
  EXPECT_TRUE(Loaded("lua.ab"));
}

TEST_F(ResourceManagerTest, ScriptsFallBackToThePackage) {
  // Has to happen before the first script request, because the script archive stays loaded once it
  // has been opened.
  std::filesystem::remove(Streaming() + "/lua.ab");
  Packaged("Lua/Main.lua", "-- packaged main");
  ModeGuard mode(GameMode::DEV);
  EXPECT_EQ(m_pRes->LoadLua("Main"), "-- packaged main");
}

TEST_F(ResourceManagerTest, ArchivesUnloadAfterTheirKeepTimeObjectsStay) {
  // Used once: 3 s of frame time, counted from the load (frames of 1/30 s).
  auto stance = m_pRes->LoadTextAsset("Localization/stancedata");
  int frames = 0;
  // The limit of 200 makes an archive that never unloads fail the range check below instead of
  // hanging the test.
  while (Loaded("localization.ab") && frames < 200) {
    m_w.Frame();
    ++frames;
  }
  // 3 s at 30 frames per second are 90 frames; the upper bound leaves two frames for where in a
  // frame the countdown starts and ends.
  EXPECT_GE(frames, 90);
  EXPECT_LE(frames, 92);
  EXPECT_EQ(stance->Text(), R"({"stances":[]})") << "the object survives its archive";
  EXPECT_EQ(m_pRes->LoadTextAsset("Localization/stancedata"), stance) << "the table still finds it";

  // Used twice, one second apart: the second use renews the time, and from then on both
  // countdowns run on the same entry, so it runs out in half the time.
  m_pRes->LoadTextAsset("Localization/other");
  ASSERT_TRUE(Loaded("localization.ab"));
  Frames(30);
  // This name has not been loaded yet, so the request reaches the archive. A name with a live
  // object would be answered from the table and would not count as a use.
  m_pRes->LoadTextAsset("Localization/stancedata_old");
  frames = 0;
  while (Loaded("localization.ab") && frames < 200) {
    m_w.Frame();
    ++frames;
  }
  // The renewed 3 s are 90 frames, and two countdowns each take off one frame's time per frame: 90
  // / 2 = 45.
  EXPECT_GE(frames, 44);
  EXPECT_LE(frames, 47);
}

TEST_F(ResourceManagerTest, AnArchiveWithoutTableEntryUnloadsAfterOneFrame) {
  // Opened directly through the platform, so the loader has no entry, and therefore no keep time,
  // for this archive.
  auto stray = platform::Archive::LoadFromMemory(
      m_w.World(), platform::WriteArchive("stray/elsewhere.ab", {{"stray/x.txt", "x"}}).value());
  ASSERT_TRUE(stray);
  m_pRes->UnLoadAssetBundle(stray);
  // The request only schedules the unloading; the archive is still usable until the next frame has
  // run.
  EXPECT_TRUE(stray->IsLoaded());
  m_w.Frame();
  EXPECT_FALSE(stray->IsLoaded());
}

TEST_F(ResourceManagerTest, TexturesFallBackToTheFolderDefault) {
  auto card = m_pRes->LoadTexture("UI/Atlas/card");
  ASSERT_TRUE(card);
  EXPECT_EQ(card->Width(), 4);
  auto fallback = m_pRes->LoadTexture("UI/Atlas/missing");
  ASSERT_TRUE(fallback);
  EXPECT_EQ(fallback->Name(), "default") << "entry names are stored lower-case";
  // The folder has no default picture either, so the fallback ends in null.
  EXPECT_EQ(m_pRes->LoadTexture("Nowhere/missing"), nullptr);
  EXPECT_EQ(m_pRes->LoadMaterial("UI/Atlas/card"), nullptr);
}

TEST_F(ResourceManagerTest, TemplatesAreInstantiatedOnRequest) {
  // With false the loader hands back the template itself; with true, as below, it hands back an
  // object made from it.
  ResObject tmpl = m_pRes->Load("UI/Card", false);
  ASSERT_TRUE(tmpl.As<platform::ObjectTemplate>());
  EXPECT_TRUE(Loaded("ui/atlas.ab")) << "its dependency came with it";
  ResObject made = m_pRes->Load("UI/Card", true);
  ASSERT_TRUE(made.instance);
  EXPECT_EQ(made.instance->Name(), "Card(Clone)");
  // The sprite is a reference into ui/atlas.ab, so it is set only if that archive was loaded along
  // with the template's own.
  ASSERT_TRUE(made.instance->GetComponent<platform::Image>()->GetSprite());
  EXPECT_FALSE(m_pRes->Load("UI/Nothing", true)) << "a missing template makes nothing";
}

TEST_F(ResourceManagerTest, OverFramesLoadsCallBackOnTheirFrames) {
  // Starts one load and returns the frame, counted from the request, on which the callback ran,
  // together with its result. The frame stays -1 until the callback runs.
  auto run = [&](const std::string& name, platform::AssetType type, bool& synchronous) {
    std::int64_t frame = -1;
    ResObject got;
    const std::int64_t start = FrameCount();
    m_pRes->LoadAsync(
        name, type,
        [&](const ResObject& kResult) {
          frame = FrameCount() - start;
          got = kResult;
        },
        false);
    // Read before any frame is run, so it is true only if the callback already ran inside
    // LoadAsync.
    synchronous = frame == 0;
    for (int i = 0; i < 20 && frame < 0; ++i) m_w.Frame();
    return std::make_pair(frame, got);
  };
  const auto text = platform::AssetType::Of<platform::TextAsset>();
  bool sync = false;
  // The whole name's archive over frames (no dependencies): the archive routine's 5 frames.
  auto [f1, o1] = run("Solo/Item", text, sync);
  EXPECT_EQ(f1, 5);
  EXPECT_EQ(o1.As<platform::TextAsset>()->Text(), "solo item");
  // Cached and alive: called back inside the call.
  auto [f2, o2] = run("Solo/Item", text, sync);
  EXPECT_TRUE(sync);
  // o1 still holds the object, which keeps it alive and lets the second request find it.
  EXPECT_EQ(o2.asset, o1.asset);
  // No archive: the archive attempt (5 frames), then the package (1 frame).
  Packaged("Only/Packaged.txt", "p");
  auto [f3, o3] = run("Only/Packaged", text, sync);
  EXPECT_EQ(f3, 6);
  EXPECT_EQ(o3.As<platform::TextAsset>()->Text(), "p");
  EXPECT_TRUE(HasLine("Load Async Only/Packaged"));
  // Nothing anywhere: an array holding an empty result.
  auto [f4, o4] = run("Only/Nothing", text, sync);
  // A failed load takes as long as one found in the package, 5 + 1 frames, because both attempts
  // are made before giving up.
  EXPECT_EQ(f4, 6);
  EXPECT_FALSE(o4);
}

TEST_F(ResourceManagerTest, SpritesFallBackToAPackagedTemplatesRenderer) {
  // The names differ only in case: "star" is the picture, 3 pixels wide, and "Star" the template
  // whose renderer refers to it.
  Packaged("Icons/star.png", test::PngBytes(3, 3));
  Packaged(
      "Icons/Star.json",
      R"({"components":[{"type":"SpriteRenderer","sprite":{"$asset":"Icons/star","type":"Sprite"}}]})");
  m_w.World().CreateObject("Holder")->AddComponent<platform::Image>();
  platform::Image* image = m_w.World().Find("Holder")->GetComponent<platform::Image>();
  // The image starts with a sprite 1 pixel wide, so a width of 3 later shows that the load really
  // replaced it.
  image->SetSprite(platform::Sprite::Create(std::make_shared<platform::Texture2D>(1, 1),
                                            platform::Rect(0, 0, 1, 1), {}));
  m_pRes->LoadSpriteAsnc("Icons/Star", image);
  Frames(10);
  ASSERT_TRUE(image->GetSprite());
  EXPECT_EQ(image->GetSprite()->Texture()->Width(), 3);
  m_pRes->LoadSpriteAsnc("Icons/None", image);
  Frames(10);
  EXPECT_EQ(image->GetSprite(), nullptr) << "nothing found clears the image";
}

TEST_F(ResourceManagerTest, WholeArchiveLoads) {
  auto tables = m_pRes->LoadTables("Common");
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0]->Text(), "table a");
  // The texts read above stay valid after this, as the objects do not depend on the archive
  // remaining loaded.
  EXPECT_FALSE(Loaded("tables/common.ab")) << "unloaded at once";

  // The three files directly in Localization. Unlike LoadTables, this call leaves the archive
  // loaded.
  EXPECT_EQ(m_pRes->LoadAll("Localization").size(), 3u);
  EXPECT_TRUE(Loaded("localization.ab"));
  Packaged("Bag/a.txt", "a");
  // There is no archive for "Bag", so the list is filled from the package.
  EXPECT_EQ(m_pRes->LoadAll("Bag").size(), 1u);

  using List = std::vector<std::shared_ptr<platform::Asset>>;
  std::optional<List> tablesList, emptyList;
  m_pRes->LoadAllAsync("Tables/Common", [&](const List& kAssets) { tablesList = kAssets; });
  m_pRes->LoadAllAsync("Empty/Path", [&](const List& kAssets) { emptyList = kAssets; });
  Frames(10);
  // The optionals tell a callback that never ran from one that was handed an empty list.
  ASSERT_TRUE(tablesList && emptyList);
  EXPECT_EQ(tablesList->size(), 2u);
  EXPECT_TRUE(emptyList->empty()) << "an empty list handed back";
  // 120 frames are 4 s, past the 3 s keep time, so an archive scheduled for unloading would be
  // gone by now.
  Frames(120);
  EXPECT_TRUE(Loaded("tables/common.ab")) << "not scheduled for unloading";
}

TEST_F(ResourceManagerTest, ScenesLoadFromTheirArchives) {
  m_pRes->LoadLevel("Ground");
  // The objects exist as soon as LoadLevel returns, without a frame in between.
  EXPECT_TRUE(m_w.World().Find("Pitch"));
  EXPECT_FALSE(Loaded("scenes/ground.ab")) << "unloaded once the scene is made";
  EXPECT_EQ(platform::Scenes::Of(m_w.World()).ActiveSceneName(), "Ground");

  std::shared_ptr<platform::SceneLoadOperation> op;
  m_pRes->LoadLevelAsync(
      "Ground", [&](const std::shared_ptr<platform::SceneLoadOperation>& kOp) { op = kOp; });
  Frames(12);
  ASSERT_TRUE(op);
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(Loaded("scenes/ground.ab")) << "the scene archive stays";
}

TEST_F(ResourceManagerTest, VersionTextInEveryMode) {
  platform::SetApplicationVersion("1.2.3");
  for (const auto& [mode, text] :
       std::vector<std::pair<GameMode, std::string>>{{GameMode::REL, "P0.0.8 V1.2.3 R1 E0.9"},
                                                     {GameMode::BETA, "B0.0.8 V1.2.3 R1 E0.9"},
                                                     {GameMode::DEV, "D0.0.8 V1.2.3 R1 E0.9"},
                                                     {GameMode::QA, "D0.0.8 V1.2.3 R1 E0.9"}}) {
    // Lives for one pass of the loop, so the mode is put back before the next pass and before the
    // checks after the loop.
    ModeGuard guard(mode);
    EXPECT_EQ(m_pRes->GetVersionString(), text);
  }
  m_pRes->SetProductVersion("1.0.4");
  m_pRes->SetSmallVersion(27);
  // The setters change the P and R parts, while V still follows the application version.
  EXPECT_EQ(m_pRes->GetVersionString(), "P1.0.4 V1.2.3 R27 E0.9");
  EXPECT_EQ(AppConst::VersionStr(), "P1.0.4 V1.2.3 R27 E0.9");
  platform::SetApplicationVersion("1.0.0");
  // Asking for Persistent gives Resource here; after the switch to Streaming below, the same
  // request is handed back unchanged.
  EXPECT_EQ(ResourceManager::GetLoadType(ResourceLoadLocation::Persistent),
            ResourceLoadLocation::Resource);
  ResourceManager::m_gameLoadType = ResourceLoadLocation::Streaming;
  EXPECT_EQ(ResourceManager::GetLoadType(ResourceLoadLocation::Persistent),
            ResourceLoadLocation::Persistent);
  // The load type is static and outlives this test's loader, so leaving Streaming in place would
  // change what later tests get.
  ResourceManager::m_gameLoadType = ResourceLoadLocation::Resource;
}

}  // namespace
}  // namespace app
