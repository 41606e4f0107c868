// The archive manager over archives made by the packer: resolution with its caches, the
// manifest, deciphering per build mode, the archive table with keep times and dependencies, and
// the frames on which the over-frames loads call back.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/app/assets/AssetFixture.h"
#include "platform_api/crypto/Xxtea.h"

namespace app {
namespace {

using test::AssetWorld;
using test::ModeGuard;
using test::Tree;
using ArchivePtr = std::shared_ptr<platform::Archive>;
using RequestPtr = std::shared_ptr<platform::AllAssetsRequest>;

// The packer makes localization.ab, lua.ab, ui.ab, ui/atlas.ab and ui/fonts.ab from this tree. The
// two "$asset" entries in Card.json make ui.ab depend on ui/atlas.ab and ui/fonts.ab, and the load
// order and frame counts below rest on that.
const Tree kContent = {
    {"Localization/stancedata.json", R"({"stances":[]})"},
    {"Localization/other.txt", "other"},
    {"Lua/.archive", "tree"},
    {"Lua/Main.lua", "-- main"},
    {"UI/Atlas/card.png", test::PngBytes(2, 2)},
    {"UI/Fonts/main.txt", "font"},
    {"UI/Card.json",
     R"({"name":"Card","components":[{"type":"Image","sprite":{"$asset":"UI/Atlas/card","type":"Sprite"}},)"
     R"({"type":"Marker","font":{"$asset":"UI/Fonts/main"}}]})"},
};

// GoogleTest builds a new fixture for each test, so the name cache, the archive table and the
// temporary folders start afresh every time.
class AssetBundleManagerTest : public AssetWorld {};

// Nothing is packed here. Resolution only looks for files and never opens them, so a file holding
// "x" is enough to stand for an archive.
TEST_F(AssetBundleManagerTest, ResolvesPersistentFirstAndCachesForTheRun) {
  std::string full;
  // Packaged: never probed, always present.
  EXPECT_TRUE(m_pAB->IsFileExists("Localization/Stancedata.ab", full, true));
  EXPECT_EQ(full, Streaming() + "/localization/stancedata.ab");
  EXPECT_EQ(m_pAB->GetAssetbundleFullName("Localization/stancedata"), full)
      << "suffix and lower case";
  // The folder form takes a backslash as a separator, drops the last part and adds the suffix to
  // what is left: "Localization\stancedata" becomes "localization", then "localization.ab".
  EXPECT_EQ(m_pAB->GetAssetbundleFullNameDir("Localization\\stancedata"),
            Streaming() + "/localization.ab");
  EXPECT_EQ(m_pAB->GetAssetbundleFullName("ui/card.ab"), Streaming() + "/ui/card.ab")
      << "no second suffix";
  EXPECT_EQ(m_pAB->GetAssetbundleFullName("x.ab.old"), Streaming() + "/x.ab.old")
      << "the suffix text anywhere";

  // With Version empty the persistent folder itself is looked in; with a version, its folder.
  m_w.Tmp().Write("persistent/ui.ab", "x");
  m_w.Tmp().Write("persistent/1.2/lua.ab", "x");
  EXPECT_EQ(m_pAB->GetAssetbundleFullName("UI"), Persistent() + "/ui.ab");
  // "Lua" must not be resolved before this call. Its first lookup would otherwise miss the 1.2
  // folder, and the streaming path would stay cached for the run.
  ASSERT_TRUE(m_pAB->SetVersion("1.2"));
  // The version is kept with a trailing slash, though SetVersion takes it without one.
  EXPECT_EQ(m_pAB->Version(), "1.2/");
  EXPECT_EQ(m_pAB->GetAssetbundleFullName("Lua"), Persistent() + "/1.2/lua.ab");
  EXPECT_EQ(m_pAB->GetAssetBundleName(Persistent() + "/1.2/lua.ab"), "lua.ab");
  EXPECT_EQ(m_pAB->GetAssetBundleName(Streaming() + "/ui/card.ab"), "ui/card.ab");
  EXPECT_EQ(m_pAB->GetAssetBundleRelativeName(Data() + "/UI/Card"), "ui/card.ab");

  // Resolved names are not visited again: a new file or version changes nothing.
  m_w.Tmp().Write("persistent/1.2/localization/stancedata.ab", "x");
  // No folder exists for version "2", yet the call succeeds: only the form of the version is
  // checked, not whether its folder is there.
  EXPECT_TRUE(m_pAB->SetVersion("2"));
  EXPECT_EQ(m_pAB->GetAssetbundleFullName("Localization/stancedata"),
            Streaming() + "/localization/stancedata.ab");
  EXPECT_EQ(m_pAB->GetAssetbundleFullName("Lua"), Persistent() + "/1.2/lua.ab");

  // The manifest archive name is used as it stands.
  EXPECT_TRUE(m_pAB->IsFileExists(AssetBundleManager::kManifestArchive, full, false));
  EXPECT_EQ(full, Streaming() + "/AssetManifest");
}

TEST_F(AssetBundleManagerTest, RefusesNamesAndVersionsThatLeaveTheirFolder) {
  // Filled beforehand to show that a refusal clears the output instead of leaving the old value in
  // it.
  std::string full = "unchanged";
  EXPECT_FALSE(m_pAB->IsFileExists("../../etc/passwd", full, true));
  EXPECT_EQ(full, "");
  EXPECT_TRUE(HasLine("Archive name refused: ../../etc/passwd"));
  EXPECT_EQ(m_pAB->GetAssetbundleFullName("/etc/passwd"), "");
  // With lua.ab really packed, the null for "../Lua" comes from the name being refused and not
  // from an empty streaming folder.
  Pack(kContent);
  EXPECT_EQ(m_pAB->LoadSync("../Lua"), nullptr);
  // Only numbers joined by dots pass. "v1" would stay inside the folder and is refused all the
  // same, as is "1.2/", the form Version() returns.
  for (const char* bad : {"..", "1/../..", "v1", "../x", "1.2/"}) {
    EXPECT_FALSE(m_pAB->SetVersion(bad)) << bad;
  }
  EXPECT_EQ(m_pAB->Version(), "");
  EXPECT_TRUE(m_pAB->SetVersion("0.1.0.12"));
  EXPECT_TRUE(m_pAB->SetVersion(""));
  EXPECT_EQ(m_pAB->Version(), "");
}

TEST_F(AssetBundleManagerTest, DeciphersScriptKindsInReleaseBuildsOnly) {
  struct Case {
    GameMode mode;
    bool plainPack;
    bool loads;
  };
  // An archive loads when packing and mode match: enciphered for REL and BETA, plain for DEV and
  // QA. The last two cases cross them, so DEV meets enciphered bytes and REL tries to decipher
  // plain ones.
  for (const Case c : {Case{GameMode::REL, false, true}, Case{GameMode::BETA, false, true},
                       Case{GameMode::DEV, true, true}, Case{GameMode::QA, true, true},
                       Case{GameMode::DEV, false, false}, Case{GameMode::REL, true, false}}) {
    // Each case needs a new manager, because the table of the old one would answer LoadSync("Lua")
    // with the archive of the case before.
    AppFacade::Instance().RemoveManager<AssetBundleManager>();
    m_w.Frame();
    m_pAB = AppFacade::Instance().AddManager<AssetBundleManager>();
    std::filesystem::remove_all(Streaming());
    Pack(kContent, {}, c.plainPack);
    ModeGuard mode(c.mode);
    // HasLine searches everything captured so far, so lines of an earlier case must go before this
    // one is judged.
    m_console.Clear();
    const bool loaded = m_pAB->LoadSync("Lua") != nullptr;
    EXPECT_EQ(loaded, c.loads) << GameModeName(c.mode) << (c.plainPack ? " plain" : " enciphered");
    EXPECT_NE(m_pAB->LoadSync("Localization"), nullptr) << "a path without \"lua\" is read plain";
    if (c.mode == GameMode::REL && !c.plainPack) {
      // The line breaks on both sides match only a line that holds the bare name, so a full path
      // ending in lua.ab does not count.
      EXPECT_TRUE(HasLine("\nlua.ab\n")) << "the packaged path is logged";
    }
    if (c.mode == GameMode::REL && c.plainPack) {
      EXPECT_TRUE(HasLine("lua.ab cannot be deciphered: wrong key or damaged file"));
    }
  }
}

TEST_F(AssetBundleManagerTest, DamagedOrWronglyKeyedArchivesGiveNoArchive) {
  ModeGuard mode(GameMode::REL);
  Pack(kContent, Persistent());
  // Damage the persistent copy: it is found first and gives no archive.
  const std::string file = Persistent() + "/lua.ab";
  std::string bytes = test::TempFolder::Read(file);
  // Flips one bit in the middle and keeps the length, so the load has to fail on the content and
  // not on a file cut short.
  bytes[bytes.size() / 2] ^= 0x20;
  m_w.Tmp().Write("persistent/lua.ab", bytes);
  EXPECT_EQ(m_pAB->LoadSync("Lua"), nullptr);
  EXPECT_TRUE(HasLine("Archive " + file + " cannot be deciphered: wrong key or damaged file"));

  // Another key setting: no archive either.
  m_w.Tmp().Write("persistent/lua.ab", platform::xxtea::Encrypt(std::string("PK-no-zip"), "QV8"));
  AppConst::Settings otherKey;
  otherKey.strEncryptKey = "XYZ";
  AppConst::SetSettings(otherKey);
  EXPECT_EQ(m_pAB->LoadSync("Lua"), nullptr);
  // The settings are shared by the whole process, so the other key must not outlive this test. The
  // check before it is an EXPECT, which carries on after a failure; an ASSERT would return and
  // skip the reset.
  AppConst::ResetSettings();
}

TEST_F(AssetBundleManagerTest, ManifestIsRetriedUntilItExists) {
  EXPECT_FALSE(m_pAB->HasManifest());
  EXPECT_EQ(m_pAB->LoadSync("Localization"), nullptr);
  int calls = 0;
  // A made-up address that is never dereferenced. It differs from null, so the check below proves
  // that the callback was handed a null pointer.
  const ArchivePtr* seen = reinterpret_cast<const ArchivePtr*>(1);
  m_pAB->StartRoutine(m_pAB->LoadAsync("Localization", [&](const ArchivePtr* a) {
    ++calls;
    seen = a;
  }));
  EXPECT_EQ(calls, 1) << "without a manifest the callback comes in the same step";
  EXPECT_EQ(seen, nullptr);
  Pack(kContent);
  // The same manager finds the manifest now, so the earlier miss was not remembered.
  EXPECT_TRUE(m_pAB->HasManifest());
  ASSERT_TRUE(m_pAB->Manifest());
  EXPECT_EQ(m_pAB->Manifest()->GetAllDependencies("ui.ab"),
            (std::vector<std::string>{"ui/atlas.ab", "ui/fonts.ab"}));
}

TEST_F(AssetBundleManagerTest, LoadSyncLoadsDependenciesInManifestOrderAndRenewsKeepTimes) {
  Pack(kContent);
  auto ui = m_pAB->LoadSync("UI");
  ASSERT_TRUE(ui);
  // Dependencies come before the archive that needs them, and the manifest's own archive stays
  // loaded in front of them.
  EXPECT_EQ(LoadedArchiveNames(),
            (std::vector<std::string>{"AssetManifest", "ui/atlas.ab", "ui/fonts.ab", "ui.ab"}));
  auto uiRef = m_pAB->GetAssetbundleRef("UI");
  auto atlasRef = m_pAB->GetAssetbundleRef("ui/atlas.ab");
  ASSERT_TRUE(uiRef && atlasRef);
  // Lowered by hand, so that the 3.0 seen below can only come from the second LoadSync renewing
  // the time.
  uiRef->RefKeepTime = 0.5f;
  atlasRef->RefKeepTime = 0.5f;
  EXPECT_EQ(m_pAB->LoadSync("UI"), ui) << "a live table entry is the answer";
  EXPECT_FLOAT_EQ(uiRef->RefKeepTime, 3.0f);
  EXPECT_FLOAT_EQ(atlasRef->RefKeepTime, 3.0f) << "dependencies are made sure of on a table hit";
  EXPECT_EQ(LoadedArchiveNames().size(), 4u) << "nothing loaded twice";

  // An unloaded archive's entry counts as absent and is replaced by the next load.
  ui->Unload(false);
  // `ui` and `uiRef` still hold the old objects, so the new ones cannot share their addresses and
  // the inequality checks are reliable.
  auto again = m_pAB->LoadSync("UI", true);
  ASSERT_TRUE(again);
  EXPECT_NE(again, ui);
  EXPECT_NE(m_pAB->GetAssetbundleRef("UI"), uiRef);
  EXPECT_EQ(m_pAB->LoadSync("Missing"), nullptr);
}

// Frames counted from the start of the routine (FrameCount 0, before the first frame).
TEST_F(AssetBundleManagerTest, OverFramesLoadsCallBackOnFixedFrames) {
  Pack(kContent);
  // Asks for the manifest before any counting, so that work done for it does not show up in the
  // frame numbers.
  ASSERT_TRUE(m_pAB->HasManifest());
  // Starts one load and steps until its callback has run, at most 20 frames. Returns the frames
  // passed since the start, or -1 when no callback came, together with the archive.
  auto run = [&](const std::string& name, bool bDepLoad) {
    std::int64_t frame = -1;
    std::shared_ptr<platform::Archive> got;
    bool nullArgs = false;
    const std::int64_t start = FrameCount();
    m_pAB->StartRoutine(m_pAB->LoadAsync(
        name,
        [&](const ArchivePtr* a) {
          frame = FrameCount() - start;
          // A null pointer and a pointer to an empty archive are different answers. Loads that got
          // as far as looking for the archive give the second, even when it is missing.
          nullArgs = a == nullptr;
          got = a != nullptr ? *a : nullptr;
        },
        bDepLoad));
    for (int i = 0; i < 20 && frame < 0; ++i) m_w.Frame();
    EXPECT_FALSE(nullArgs);
    return std::make_pair(frame, got);
  };
  // No dependencies: resolve + 1, dependency pass + 1, archive load + 1, check-and-load + 1.
  auto [f1, a1] = run("Localization", false);
  EXPECT_EQ(f1, 4);
  ASSERT_TRUE(a1);
  EXPECT_EQ(a1->Name(), "localization.ab");
  // A live table entry: one frame, no dependencies visited.
  auto [f2, a2] = run("Localization", false);
  EXPECT_EQ(f2, 1);
  EXPECT_EQ(a2, a1);
  // Two dependencies, each loaded to its end first (4 frames each), then the archive.
  auto [f3, a3] = run("UI", false);
  // Comes to 12: eight frames for ui/atlas.ab and ui/fonts.ab, then four for ui.ab itself, as many
  // as an archive without dependencies takes.
  EXPECT_EQ(f3, 4 + 4 + 4 + 1 - 1);
  ASSERT_TRUE(a3);
  EXPECT_EQ(LoadedArchiveNames().back(), "ui.ab");
  // Without dependencies asked there is no dependency pass.
  a3->Unload(false);
  auto [f4, a4] = run("UI", true);
  EXPECT_EQ(f4, 3);
  ASSERT_TRUE(a4);
  // A missing archive without a folder entry: an array holding null.
  auto [f5, a5] = run("Nothing/missing", false);
  EXPECT_EQ(f5, 4);
  EXPECT_EQ(a5, nullptr);
}

TEST_F(AssetBundleManagerTest, FolderFallbackOnlyWithATableEntry) {
  Pack(kContent);
  std::vector<std::shared_ptr<platform::Archive>> got;
  // Both kinds of null are stored as an empty entry, so the size of `got` counts the callbacks and
  // its last element is the newest answer.
  auto cb = [&](const ArchivePtr* a) { got.push_back(a != nullptr ? *a : nullptr); };
  m_pAB->StartRoutine(m_pAB->LoadAsync("Localization/stancedata", cb));
  Frames(6);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], nullptr) << "no entry for localization.ab yet";

  // Loading the folder archive directly creates the table entry that the fallback looks for. The
  // file itself was there during the first attempt too, so the entry alone makes the difference.
  auto folder = m_pAB->LoadSync("Localization");
  m_pAB->StartRoutine(m_pAB->LoadAsync("Localization/stancedata", cb));
  Frames(6);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1], folder) << "the live folder archive";

  folder->Unload(false);  // a stale entry: the folder archive is loaded again
  m_pAB->StartRoutine(m_pAB->LoadAsync("Localization/stancedata", cb));
  // More frames than before, since the folder archive has to be loaded again within the same
  // request.
  Frames(10);
  ASSERT_EQ(got.size(), 3u);
  ASSERT_TRUE(got[2]);
  EXPECT_NE(got[2], folder);
  EXPECT_EQ(m_pAB->GetAssetbundleRef("Localization")->Target(), got[2]);
}

TEST_F(AssetBundleManagerTest, LoadAllAsyncHandsTheRequestAndReplacesStaleEntries) {
  Pack(kContent);
  auto stale = m_pAB->LoadSync("Localization");
  stale->Unload(false);
  std::shared_ptr<platform::AllAssetsRequest> req;
  int calls = 0;
  m_pAB->StartRoutine(m_pAB->LoadAllAsync("Localization", [&](const RequestPtr* a) {
    ++calls;
    req = a != nullptr ? *a : nullptr;
  }));
  Frames(8);
  ASSERT_EQ(calls, 1);
  ASSERT_TRUE(req);
  EXPECT_TRUE(req->IsDone());
  // One asset for each of the two files packed from the Localization folder.
  EXPECT_EQ(req->allAssets.size(), 2u);
  auto entry = m_pAB->GetAssetbundleRef("Localization");
  ASSERT_TRUE(entry && entry->Target());
  EXPECT_NE(entry->Target(), stale);

  m_pAB->StartRoutine(m_pAB->LoadAllAsync("Nothing", [&](const RequestPtr* a) {
    ++calls;
    req = a != nullptr ? *a : nullptr;
    // A missing archive still gives a valid pointer, to an empty request, so callers have to check
    // both levels.
    EXPECT_NE(a, nullptr);
  }));
  Frames(8);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(req, nullptr);
}

TEST_F(AssetBundleManagerTest, WithoutArchivesInUseEverythingIsNull) {
  Pack(kContent);
  // Archives and manifest are in place, so the nulls below come from this switch alone.
  m_pAB->SetUseAssetsBundle(false);
  EXPECT_EQ(m_pAB->LoadSync("Localization"), nullptr);
  int calls = 0;
  m_pAB->StartRoutine(m_pAB->LoadAsync("Localization", [&](const ArchivePtr* a) {
    ++calls;
    EXPECT_EQ(a, nullptr);
  }));
  // No frame has been stepped: the routine reaches its callback inside StartRoutine.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace app
