// Archives, asset types and the registry: reading what the writer wrote, lookups by the forms
// an engine archive takes, one object per entry and type, damaged input refused with a reason,
// unloading that keeps what was loaded, "unload unused", and loads over frames.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/common/TempDir.h"
#include "tests/platform_api/TestSupport.h"
#include "platform_api/assets/Archive.h"
#include "platform_api/assets/ArchiveManifest.h"
#include "platform_api/assets/ArchiveWriter.h"
#include "platform_api/assets/Assets.h"
#include "platform_api/assets/Material.h"
#include "platform_api/assets/Sprite.h"
#include "platform_api/assets/TextAsset.h"
#include "platform_api/assets/Texture2D.h"
#include "platform_api/scene/World.h"

namespace {

using namespace platform;
using testing_support::ConsoleCapture;

// The colour changes only with the column: with the base 0x10203000 the pixel at (3, 2) is
// 0x10203003, whatever its row. The bytes come back as a string because that is how archive
// entries are built here.
std::string Png(int w, int h, std::uint32_t rgba) {
  Texture2D t(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t.SetPixel(x, y, rgba + static_cast<std::uint32_t>(x));
  const std::vector<std::uint8_t> png = t.EncodePng();
  return std::string(png.begin(), png.end());
}

// Uses EXPECT and not ASSERT because ASSERT macros only work in functions that return void. If
// writing fails, the reason is reported and the caller goes on with an empty vector.
std::vector<std::uint8_t> Build(const std::string& name, const std::vector<ArchiveEntry>& entries) {
  std::string why;
  auto bytes = WriteArchive(name, entries, &why);
  EXPECT_TRUE(bytes.has_value()) << why;
  return bytes.value_or(std::vector<std::uint8_t>{});
}

// Two entries differ only in their extension, common.png and common.atlas, so a lookup of common
// has to be settled by the type asked for. The atlas names its texture relative to its own folder.
std::vector<ArchiveEntry> UiEntries() {
  return {
      {"ui/atlas/common.png", Png(8, 4, 0x10203000u)},
      {"ui/atlas/common.atlas",
       R"({"texture":"common.png","sprites":[{"name":"btn","rect":[0,0,4,4]},{"name":"bar","rect":[4,0,4,2],"pivot":[0,1]}]})"},
      {"ui/atlas/default.mat", R"({"shader":"UI/Default","properties":{"_Alpha":0.5}})"},
      {"ui/atlas/notes.txt", "hello"}};
}

class AssetsTest : public ::testing::Test {
 protected:
  ConsoleCapture m_console;
  World m_world{testing_support::TestWorldOptions()};
};

TEST_F(AssetsTest, ReadsEntriesInOrderAsTheirTypes) {
  auto archive = Archive::LoadFromMemory(m_world, Build("ui/atlas.ab", UiEntries()));
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->Name(), "ui/atlas.ab");
  // The names come back in the order written, which here is not alphabetical.
  EXPECT_EQ(archive->GetAllAssetNames(),
            (std::vector<std::string>{"ui/atlas/common.png", "ui/atlas/common.atlas",
                                      "ui/atlas/default.mat", "ui/atlas/notes.txt"}));

  // The lookups in this test use the different forms of a name in turn: the path without
  // extension, the bare name, the name with extension, and the path in another case.
  auto tex = archive->LoadAsset<Texture2D>("ui/atlas/common");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->Name(), "common");
  EXPECT_EQ(tex->Width(), 8);
  EXPECT_EQ(tex->GetPixel(3, 2), 0x10203003u);

  auto sprite = archive->LoadAsset<Sprite>("common");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->Texture(), tex) << "the sprite shares the entry's texture";
  // A sprite made from a plain image covers the whole of it, here 8 x 4.
  EXPECT_EQ(sprite->GetRect(), Rect(0, 0, 8, 4));

  auto atlas = archive->LoadAsset<SpriteAtlas>("common.atlas");
  ASSERT_TRUE(atlas);
  ASSERT_EQ(atlas->SpriteCount(), 2);
  EXPECT_EQ(atlas->GetSprite("bar")->GetRect(), Rect(4, 0, 4, 2));
  EXPECT_EQ(atlas->GetSprite("bar")->Pivot(), Vector2(0, 1));
  // The atlas, the sprite and the direct load lead to one texture object, so pointers can be
  // compared.
  EXPECT_EQ(atlas->GetSprite("btn")->Texture(), tex);

  auto mat = archive->LoadAsset<Material>("UI/Atlas/Default");
  ASSERT_TRUE(mat);
  EXPECT_EQ(mat->Shader(), "UI/Default");
  EXPECT_EQ(mat->Properties()["_Alpha"].get<double>(), 0.5);

  EXPECT_EQ(archive->LoadAsset<TextAsset>("notes")->Text(), "hello");
  // Of the two entries called common the first, the image, is taken. A PNG file begins with one
  // non-letter byte followed by the letters PNG, hence the offset of 1.
  EXPECT_EQ(archive->LoadAsset<TextAsset>("common")->Bytes().substr(1, 3), "PNG")
      << "any entry reads as bytes";
  EXPECT_EQ(archive->LoadAsset<Texture2D>("notes"), nullptr) << "a .txt is no texture";
  EXPECT_EQ(archive->LoadAsset("missing"), nullptr);
  EXPECT_EQ(archive->LoadAsset<Texture2D>("common"), tex) << "one object per entry and type";

  auto all = archive->LoadAllAssets();
  // Without a type, each entry is loaded once as the natural type of its extension, in the order
  // of the entries.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_TRUE(AssetAs<Texture2D>(all[0]));
  EXPECT_TRUE(AssetAs<SpriteAtlas>(all[1]));
  EXPECT_TRUE(AssetAs<Material>(all[2]));
  EXPECT_TRUE(AssetAs<TextAsset>(all[3]));
  // With a type, the entries that cannot be read as it are left out, so only the image remains.
  EXPECT_EQ(archive->LoadAllAssets(AssetType::Of<Texture2D>()).size(), 1u);
}

TEST_F(AssetsTest, RefusesDamagedInputWithAReason) {
  // The long run of one letter gives the entry a compressed payload, which is altered further
  // down.
  const std::vector<std::uint8_t> good = Build("a.ab", {{"a/x.txt", std::string(3000, 'x')}});
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  // A zip keeps its directory at the end, so the front half alone cannot be recognised as one.
  std::vector<std::uint8_t> truncated(good.begin(),
                                      good.begin() + static_cast<long>(good.size() / 2));
  std::vector<std::uint8_t> noise(500, 0x5A);
  // The same zip with its header comment blanked out.
  std::vector<std::uint8_t> headerless = good;
  // Must match what the writer puts at the very end of the file byte for byte, since its length is
  // used to find the place to change.
  const std::string header = R"({"format":1,"name":"a.ab"})";
  std::copy(header.begin(), header.end(), headerless.end() - static_cast<long>(header.size()));
  std::fill(headerless.end() - static_cast<long>(header.size()), headerless.end(), ' ');
  // Character 10 of the header is the digit after "format":. Replacing one digit by another keeps
  // the length, so the zip itself stays valid and only the format number is unknown.
  std::vector<std::uint8_t> otherFormat = good;
  *(otherFormat.end() - static_cast<long>(header.size()) + 10) = '2';
  std::string why;
  const std::vector<Case> cases = {
      {"empty", {}, "empty"},
      {"truncated", truncated, "not a zip"},
      {"noise", noise, "not a zip"},
      {"zip without our header", headerless, "no archive header"},
      {"another format", otherFormat, "unknown archive format"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Archive::Open(c.bytes, &why), nullptr) << c.what;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
  }
  // Unsafe entry names are refused as a whole.
  EXPECT_EQ(Archive::Open(Build("evil.ab", {{"../outside.txt", "x"}}), &why), nullptr);
  // Build succeeds with this name, so it is the reader that refuses it, and it gives no archive at
  // all instead of leaving out the one entry.
  EXPECT_NE(why.find("unsafe entry name"), std::string::npos) << why;

  // A damaged payload opens but the entry does not read (checksum), with a log line.
  std::vector<std::uint8_t> bad = good;
  // A zip entry starts with a fixed header of 30 bytes followed by its name, here 7 characters.
  // Five bytes further on, at 42, lies compressed data and no longer any structure that opening
  // needs.
  const std::size_t payload = 30 + std::string("a/x.txt").size() + 5;
  // Flipping all bits is certain to change the byte, whatever it was.
  bad[payload] ^= 0xFF;
  auto archive = Archive::LoadFromMemory(m_world, bad);
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->LoadAsset<TextAsset>("x"), nullptr);
  EXPECT_TRUE(m_console.Contains("a/x.txt")) << "the damaged entry is named in the log";
}

TEST_F(AssetsTest, WritingIsReproducible) {
  // Two separate runs over the same entries must agree byte for byte.
  EXPECT_EQ(Build("ui/atlas.ab", UiEntries()), Build("ui/atlas.ab", UiEntries()));
}

TEST_F(AssetsTest, UnloadKeepsLoadedAssetsUntilUnusedAndRegistryUnloadsChains) {
  Assets& registry = Assets::Of(m_world);
  auto archive = Archive::LoadFromMemory(m_world, Build("ui/atlas.ab", UiEntries()));
  // Weak pointers watch the objects without keeping them alive, so expired() tells whether anyone
  // else still holds them.
  std::weak_ptr<Texture2D> tex;
  std::weak_ptr<Sprite> sprite;
  {
    // The strong pointer ends with this block; from then on the test itself holds neither the
    // sprite nor its texture.
    auto s = archive->LoadAsset<Sprite>("common");
    sprite = s;
    tex = s->Texture();
  }
  EXPECT_EQ(registry.LoadedArchives().size(), 1u);
  // With false only the archive goes. What was loaded from it stays with the registry.
  archive->Unload(false);
  EXPECT_FALSE(archive->IsLoaded());
  EXPECT_TRUE(registry.LoadedArchives().empty());
  EXPECT_EQ(archive->LoadAsset("common"), nullptr) << "an unloaded archive loads nothing";
  EXPECT_FALSE(sprite.expired()) << "assets outlive their archive";

  std::shared_ptr<Texture2D> held = tex.lock();
  // The sprite is held by the registry alone and is let go. The texture survives because held
  // still points to it.
  registry.UnloadUnused();
  EXPECT_TRUE(sprite.expired()) << "nobody held the sprite";
  EXPECT_FALSE(tex.expired()) << "the texture is held outside";
  held.reset();
  // Only the texture is left to release, so the count is 1.
  EXPECT_EQ(registry.UnloadUnused(), 1u);
  EXPECT_TRUE(tex.expired());

  // Unloading with its objects: the registry lets them go at once.
  auto again = Archive::LoadFromMemory(m_world, Build("ui/atlas.ab", UiEntries()));
  // The strong pointer returned here is a temporary, so after this line only the archive's side
  // keeps the texture alive.
  std::weak_ptr<Texture2D> tex2 = again->LoadAsset<Texture2D>("common");
  EXPECT_FALSE(tex2.expired());
  again->Unload(true);
  EXPECT_TRUE(tex2.expired());
}

TEST_F(AssetsTest, LoadsOverFramesCompleteAtTheNextFrame) {
  testing_support::TempDir tmp;
  const std::vector<std::uint8_t> bytes = Build("ui/atlas.ab", UiEntries());
  const std::string file = (tmp / "atlas.ab").string();
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before the load is asked for.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));

  auto fromFile = Archive::LoadFromFileAsync(m_world, file);
  auto missing = Archive::LoadFromFileAsync(m_world, (tmp / "none.ab").string());
  auto fromMemory = Archive::LoadFromMemoryAsync(m_world, bytes);
  // Even a load from memory or of a missing file reports through its request, and no request is
  // done before the world has stepped.
  EXPECT_FALSE(fromFile->IsDone());
  m_world.Step(1.0 / 30);
  ASSERT_TRUE(fromFile->IsDone() && missing->IsDone() && fromMemory->IsDone());
  ASSERT_TRUE(fromFile->archive);
  // A missing file still completes its request. The caller learns of it from the null archive
  // alone.
  EXPECT_EQ(missing->archive, nullptr);
  EXPECT_FALSE(m_console.Contains("none.ab")) << "a missing file is no error";
  ASSERT_TRUE(fromMemory->archive);

  auto all = fromFile->archive->LoadAllAssetsAsync(AssetType::Of<TextAsset>());
  EXPECT_FALSE(all->IsDone());
  m_world.Step(1.0 / 30);
  ASSERT_TRUE(all->IsDone());
  // All four entries count, since any entry can be read as a TextAsset, the image included.
  EXPECT_EQ(all->allAssets.size(), 4u);
  EXPECT_EQ(all->asset, all->allAssets.front());
}

TEST(Texture2D, PngRoundTripAndRefusals) {
  Texture2D t(3, 2);
  // One pixel in the last column and row, with four different bytes, makes swapped axes or colour
  // channels show up in the comparison.
  t.SetPixel(2, 1, 0xAABBCCDDu);
  const std::vector<std::uint8_t> png = t.EncodePng();
  auto back = Texture2D::DecodePng(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width(), 3);
  EXPECT_EQ(back->Height(), 2);
  EXPECT_EQ(back->Pixels(), t.Pixels());
  std::string why;
  EXPECT_EQ(Texture2D::DecodePng(std::vector<std::uint8_t>{1, 2, 3}, &why), nullptr);
  EXPECT_EQ(why, "not a PNG image");
  // The signature takes 8 bytes and the first chunk 25, so 40 bytes end inside the second chunk:
  // recognisably a PNG, but not complete.
  std::vector<std::uint8_t> cut(png.begin(), png.begin() + 40);
  EXPECT_EQ(Texture2D::DecodePng(cut, &why), nullptr);
  EXPECT_NE(why.find("damaged"), std::string::npos) << why;
  // The rectangle runs from x 2 to 4, while the texture is only 3 wide.
  EXPECT_EQ(Sprite::Create(back, Rect(2, 0, 2, 2), Vector2()), nullptr) << "outside the texture";
}

TEST(ArchiveManifest, ReadsDependenciesInOrder) {
  std::string why;
  auto m = ArchiveManifest::Decode(
      R"({"archives":{"ui.ab":{"dependencies":["b.ab","a.ab"]},"a.ab":{}}})", &why);
  ASSERT_TRUE(m) << why;
  // The order is the one in the manifest, b before a, and not sorted.
  EXPECT_EQ(m->GetAllDependencies("ui.ab"), (std::vector<std::string>{"b.ab", "a.ab"}));
  EXPECT_TRUE(m->GetAllDependencies("a.ab").empty());
  // An archive the manifest does not know gives the same empty list as one without dependencies.
  EXPECT_TRUE(m->GetAllDependencies("unknown.ab").empty());
  auto back = ArchiveManifest::Decode(m->ToJson(), &why);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetAllDependencies("ui.ab"), m->GetAllDependencies("ui.ab"));
  // A dependency that is not a text refuses the whole manifest, as does a root that is not an
  // object.
  EXPECT_EQ(ArchiveManifest::Decode(R"({"archives":{"x":{"dependencies":[1]}}})", &why), nullptr);
  EXPECT_EQ(ArchiveManifest::Decode("[]", &why), nullptr);
}

}  // namespace
