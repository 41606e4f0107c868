// Where the archives lie does not change how they are read: streaming, persistent and
// content-version folders under paths holding the enciphered kind ("lua", "Lua"), a persistent
// folder inside the streaming one and one whose name is part of the streaming folder's. The
// packer and the loader decide by the same archive name, so they agree on every archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "tests/app/assets/AssetFixture.h"
#include "tests/common/TempDir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A resource tree with the script archive, a plain archive and a folder whose name holds "lua"
// ("Club/Evaluation" -> "club/evaluation.ab").
const std::map<std::string, std::string> kTree = {
    {"Lua/.archive", "tree"},
    {"Lua/Main.lua", "-- main"},
    {"Lua/Logic/Menu.lua", "-- menu"},
    {"Localization/zh_cn.txt", "k==v"},
    {"Club/Evaluation/report.txt", "evaluation"},
};

// Folders relative to the temporary root.
struct Layout {
  const char* label;
  const char* streaming;
  const char* persistent;
};

const Layout kLayouts[] = {
    {"install folder holding lua", "lualand/content", "home/luana/state"},
    {"folders holding Lua", "Lua/apps/streaming", "Lua/apps/persistent"},
    {"persistent inside streaming", "opt/lua-apps/pkg", "opt/lua-apps/pkg/lua"},
    {"streaming inside persistent", "var/lua/state/pkg", "var/lua/state"},
    {"persistent name part of streaming's", "srv/lua-apps/pkg", "srv/lua"},
};

// A world with the given folders and the archive manager registered.
class PlacedWorld {
 public:
  PlacedWorld(const fs::path& root, const Layout& layout) {
    AppFacade::ResetInstance();
    platform::WorldOptions options;
    options.folders.data = root / "data";
    options.folders.streaming = root / layout.streaming;
    options.folders.persistent = root / layout.persistent;
    fs::create_directories(options.folders.data);
    fs::create_directories(options.folders.streaming);
    fs::create_directories(options.folders.persistent);
    m_kFolders = options.folders;
    m_pWorld = std::make_unique<platform::World>(options);
    platform::SceneObject* pRoot = m_pWorld->CreateObject("GameMain");
    pRoot->SetTag("GameMain");
    pRoot->DontDestroyOnLoad();
    AppFacade::Instance().AddManager<LogManager>();
    m_pAB = AppFacade::Instance().AddManager<AssetBundleManager>();
  }
  ~PlacedWorld() {
    m_pWorld.reset();
    AppFacade::ResetInstance();
  }
  AssetBundleManager& AB() { return *m_pAB; }
  const platform::Folders& Folders() const { return m_kFolders; }

 private:
  platform::Folders m_kFolders;
  std::unique_ptr<platform::World> m_pWorld;
  AssetBundleManager* m_pAB = nullptr;
};

PackReport PackInto(const fs::path& source, const fs::path& out, bool bPlain) {
  PackOptions o;
  o.strSourceDir = source.string();
  o.strOutDir = out.string();
  o.bPlain = bPlain;
  PackReport report;
  std::string error;
  EXPECT_TRUE(ArchivePacker::Pack(o, &report, &error)) << error;
  return report;
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

class ArchivePlacesTest : public ::testing::Test {
 protected:
  ArchivePlacesTest() {
    for (const auto& [rel, bytes] : kTree) {
      const fs::path p = m_kDir.Path() / "src" / rel;
      fs::create_directories(p.parent_path());
      std::ofstream(p, std::ios::binary) << bytes;
    }
  }
  fs::path Source() const { return m_kDir.Path() / "src"; }
  bool HasLine(const std::string& fragment) const {
    for (const testing_support::ConsoleCapture::Line& l : m_kConsole.lines) {
      if (l.text.find(fragment) != std::string::npos) return true;
    }
    return false;
  }

  testing_support::TempDir m_kDir;
  testing_support::ConsoleCapture m_kConsole;
};

TEST_F(ArchivePlacesTest, ArchivesLoadWhereverTheFoldersLie) {
  struct Mode {
    GameMode mode;
    bool plainPack;  // DEV reads every archive plain, REL deciphers the script kinds
  };
  for (const Layout& layout : kLayouts) {
    for (const Mode m : {Mode{GameMode::DEV, true}, Mode{GameMode::REL, false}}) {
      SCOPED_TRACE(std::string(layout.label) + ", " + GameModeName(m.mode));
      const fs::path root = m_kDir.Path() / "run";
      fs::remove_all(root);
      PlacedWorld w(root, layout);
      test::ModeGuard guard(m.mode);
      m_kConsole.Clear();

      const PackReport report = PackInto(Source(), w.Folders().streaming, m.plainPack);
      EXPECT_EQ(Contains(report.kEnciphered, "club/evaluation.ab"), !m.plainPack);
      for (const char* name : {"Lua", "Localization", "Club/Evaluation"}) {
        EXPECT_NE(w.AB().LoadSync(name), nullptr) << name << " from the streaming folder";
      }
      EXPECT_EQ(w.AB().GetAssetbundleFullName("Lua"), (w.Folders().streaming / "lua.ab").string());
      EXPECT_EQ(w.AB().GetAssetBundleName((w.Folders().streaming / "club/evaluation.ab").string()),
                "club/evaluation.ab");
      for (const testing_support::ConsoleCapture::Line& l : m_kConsole.lines) {
        EXPECT_EQ(l.text.find("cannot be"), std::string::npos) << l.text;
      }
      // The enciphered script archive is read as a packaged file, by its name below the folder.
      EXPECT_EQ(HasLine("\nlua.ab\n"), m.mode == GameMode::REL);
    }
  }
}

TEST_F(ArchivePlacesTest, PersistentAndContentVersionArchivesLoad) {
  for (const Layout& layout : kLayouts) {
    for (const std::string version : {"", "1.2"}) {
      SCOPED_TRACE(std::string(layout.label) + ", version '" + version + "'");
      const fs::path root = m_kDir.Path() / "run";
      fs::remove_all(root);
      PlacedWorld w(root, layout);
      test::ModeGuard guard(GameMode::REL);
      m_kConsole.Clear();

      // The streaming folder holds only the manifest; the archives lie in the persistent one.
      const fs::path target =
          version.empty() ? w.Folders().persistent : w.Folders().persistent / version;
      PackInto(Source(), target, false);
      PackInto(Source(), root / "manifest-only", false);
      fs::copy_file(root / "manifest-only" / AssetBundleManager::kManifestArchive,
                    w.Folders().streaming / AssetBundleManager::kManifestArchive,
                    fs::copy_options::overwrite_existing);
      ASSERT_TRUE(w.AB().SetVersion(version));
      const std::string full = w.AB().GetAssetbundleFullName("Lua");
      EXPECT_EQ(full, (target / "lua.ab").string());
      EXPECT_EQ(w.AB().GetAssetBundleName(full), "lua.ab");
      EXPECT_TRUE(w.AB().IsFullPathFileExists(full));
      for (const char* name : {"Lua", "Localization", "Club/Evaluation"}) {
        EXPECT_NE(w.AB().LoadSync(name), nullptr) << name << " from the persistent folder";
      }
      for (const testing_support::ConsoleCapture::Line& l : m_kConsole.lines) {
        EXPECT_EQ(l.text.find("cannot be"), std::string::npos) << l.text;
      }
      EXPECT_FALSE(HasLine("lua.ab\n")) << "a persistent file is read as a file";
    }
  }
}

// For the bundled content and the fixture: an archive is enciphered by the packer exactly when
// the loader deciphers it in REL, and each of them loads.
TEST_F(ArchivePlacesTest, PackerAndLoaderAgreeOnEveryArchive) {
  const fs::path sources[] = {fs::path(CLIENT_SOURCE_DIR) / "content", Source()};
  for (const fs::path& source : sources) {
    SCOPED_TRACE(source.string());
    const fs::path root = m_kDir.Path() / "run";
    fs::remove_all(root);
    PlacedWorld w(root, kLayouts[0]);
    test::ModeGuard guard(GameMode::REL);
    const PackReport report = PackInto(source, w.Folders().streaming, false);
    ASSERT_FALSE(report.kArchives.empty());
    EXPECT_TRUE(Contains(report.kEnciphered, "lua.ab"));
    for (const std::string& name : report.kArchives) {
      const std::string full = (w.Folders().streaming / name).string();
      EXPECT_EQ(w.AB().NeedsDecryption(full), Contains(report.kEnciphered, name)) << name;
      if (name != AssetBundleManager::kManifestArchive) {
        EXPECT_NE(w.AB().LoadSync(name), nullptr) << name;
      }
    }
    SetCurrentGameMode(GameMode::DEV);
    for (const std::string& name : report.kArchives) {
      EXPECT_FALSE(w.AB().NeedsDecryption((w.Folders().streaming / name).string())) << name;
    }
  }
}

}  // namespace
}  // namespace app
