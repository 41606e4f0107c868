// Object templates and scenes: objects and components by registered type name, asset references
// resolved at load time from the same archive or another loaded one, object references, clone
// names and placement, tree checks; the packaged resources; scene loads at once and over frames
// with the activation flag.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/common/TempDir.h"
#include "tests/platform_api/TestSupport.h"
#include "platform_api/assets/Archive.h"
#include "platform_api/assets/ArchiveWriter.h"
#include "platform_api/assets/Assets.h"
#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/assets/Resources.h"
#include "platform_api/assets/Scenes.h"
#include "platform_api/assets/TextAsset.h"
#include "platform_api/render/SpriteRenderer.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/Image.h"

namespace {

using namespace platform;
using testing_support::ConsoleCapture;

// The pixels are left as they are, since the tests here look only at sizes and at the file's first
// bytes.
std::string Png(int w, int h) {
  const auto png = Texture2D(w, h).EncodePng();
  return std::string(png.begin(), png.end());
}

// value() throws if the archive could not be written, which fails the test on the spot.
std::vector<std::uint8_t> Build(const std::string& name, const std::vector<ArchiveEntry>& entries) {
  return WriteArchive(name, entries).value();
}

// A component that keeps what its fields named.
struct Linker : Component {
  // Points into the clone that the component belongs to and does not own it.
  SceneObject* target = nullptr;
  std::string label;
  // Starts as false, so the check also fails if OnCreate has not run.
  bool sawChildInCreate = false;
  void OnCreate() override { sawChildInCreate = GetObject().ChildCount() > 0; }
};

// Runs before every test of the fixture, so the same name is registered again each time. The
// factory reads target with at(), which throws when the key is missing, so every Linker entry
// needs one.
void RegisterLinker() {
  ComponentFactories::Register(
      "Linker",
      [](SceneObject& o, const nlohmann::json& d, const TemplateContext& c) -> Component* {
        auto* l = o.AddComponent<Linker>();
        l->target = c.GetObject(d.at("target"));
        // The name of the template asset and not of the object: for ui/card.json it is card, while
        // the object is called Card.
        l->label = c.TemplateName();
        return l;
      });
}

// The sprite is referred to in a different case than its archive entry, the Linker points two
// levels down through an inactive object, and the last component type is one nobody registered.
const char* kCard = R"({
  "name": "Card", "layer": 5, "position": [1, 2, 3], "scale": [2, 2, 2],
  "components": [{"type": "Image", "sprite": {"$asset": "UI/Atlas/card", "type": "Sprite"}},
                 {"type": "Linker", "target": {"$object": "Body/Title"}}],
  "children": [{"name": "Body", "active": false,
                "children": [{"name": "Title", "tag": "Label",
                              "components": [{"type": "Button", "interactable": false},
                                             {"type": "Unknown"}]}]}]
})";

class TemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterLinker(); }
  ConsoleCapture m_console;
  testing_support::TempDir m_tmp;
  // Members are initialised in the order they are declared, so m_tmp exists by the time the lambda
  // reads its path. Moving it below the world would break that.
  World m_world{[this] {
    auto o = testing_support::TestWorldOptions();
    o.folders.data = m_tmp.Path();
    return o;
  }()};
};

TEST_F(TemplatesTest, TemplateBuildsObjectsComponentsAndReferences) {
  // The sprite lives in another loaded archive (a dependency).
  auto atlas =
      Archive::LoadFromMemory(m_world, Build("ui/atlas.ab", {{"ui/atlas/card.png", Png(4, 2)}}));
  // The atlas has to be loaded before this template is, because references are resolved when the
  // template is loaded and not when it is instantiated.
  auto ui = Archive::LoadFromMemory(m_world, Build("ui.ab", {{"ui/card.json", kCard}}));
  auto tmpl = ui->LoadAsset<ObjectTemplate>("ui/card");
  ASSERT_TRUE(tmpl);
  atlas->Unload(false);  // the template holds what it refers to

  SceneObject* parent = m_world.CreateObject("Parent");
  // The offset makes local and world placement differ, so the two ways of instantiating can be
  // told apart.
  parent->GetTransform().SetLocalPosition({10, 0, 0});
  SceneObject* card = tmpl->Instantiate(m_world, parent);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->Name(), "Card(Clone)");
  EXPECT_EQ(card->Parent(), parent);
  EXPECT_EQ(card->Layer(), 5);
  // By default the template's position is local to the parent, so in the world this clone stands
  // at x 11.
  EXPECT_EQ(card->GetTransform().LocalPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(card->GetTransform().LocalScale(), Vector3(2, 2, 2));
  Image* image = card->GetComponent<Image>();
  ASSERT_TRUE(image && image->GetSprite());
  EXPECT_EQ(image->GetSprite()->Texture()->Width(), 4);
  // Find takes a path from the object downwards and also goes through the inactive Body.
  SceneObject* title = card->Find("Body/Title");
  ASSERT_TRUE(title);
  EXPECT_FALSE(card->Find("Body")->ActiveSelf());
  EXPECT_EQ(title->Tag(), "Label");
  ASSERT_TRUE(title->GetComponent<Button>());
  EXPECT_FALSE(title->GetComponent<Button>()->Interactable());
  Linker* linker = card->GetComponent<Linker>();
  ASSERT_TRUE(linker);
  // The reference leads to the Title of this clone.
  EXPECT_EQ(linker->target, title);
  EXPECT_EQ(linker->label, "card");
  EXPECT_TRUE(linker->sawChildInCreate) << "components are made once every object exists";
  // An unknown component is reported and left out; the Button beside it was still made.
  EXPECT_TRUE(m_console.Contains("no component type Unknown"));

  // Placement taken as world placement under a parent.
  SceneObject* world = tmpl->Instantiate(m_world, parent, true);
  // With the last argument true the position is the world's own, so the parent's 10 is not added.
  EXPECT_EQ(world->GetTransform().Position(), Vector3(1, 2, 3));
  EXPECT_NE(world->GetComponent<Image>()->GetSprite(), nullptr);
}

TEST_F(TemplatesTest, MissingReferencesAndBadTreesAreReported) {
  auto ui = Archive::LoadFromMemory(m_world, Build("ui.ab", {{"ui/card.json", kCard}}));
  auto tmpl = ui->LoadAsset<ObjectTemplate>("card");
  ASSERT_TRUE(tmpl) << "an unresolved reference does not stop the template";
  // The complaint comes with the load, before anything has been instantiated.
  EXPECT_TRUE(m_console.Contains("the Sprite UI/Atlas/card is not found"));
  EXPECT_EQ(tmpl->Instantiate(m_world)->GetComponent<Image>()->GetSprite(), nullptr);

  const std::vector<std::pair<std::string, std::string>> bad = {
      {R"({"name": 3, "children": []})", "\"name\" must be a text"},
      {R"({"children": [{"position": [1, 2]}]})", "must be [x, y, z]"},
      {R"({"components": [{"sprite": 1}]})", "needs a \"type\""},
      {R"({"children": 5})", "\"children\" must be a list"},
      {"[1, 2]", "must be a JSON object"},
  };
  for (const auto& [json, reason] : bad) {
    std::string why;
    // Each tree breaks one rule and gives null together with a reason. The faults on a child or a
    // component refuse the whole template.
    EXPECT_EQ(ObjectTemplate::FromJson(nlohmann::json::parse(json), "t", nullptr, &why), nullptr)
        << json;
    EXPECT_NE(why.find(reason), std::string::npos) << json << " -> " << why;
  }
  std::string deep = R"({"name":"x"})";
  // Each round wraps the tree in one more parent, so 80 rounds make 81 levels.
  for (int i = 0; i < 80; ++i) deep = R"({"children":[)" + deep + "]}";
  std::string why;
  EXPECT_EQ(ObjectTemplate::FromJson(nlohmann::json::parse(deep), "deep", nullptr, &why), nullptr);
  EXPECT_NE(why.find("too deeply"), std::string::npos);
}

TEST_F(TemplatesTest, PackagedResourcesByPathWithoutExtension) {
  const auto root = m_tmp.Path() / "Resources";
  std::filesystem::create_directories(root / "UI/Atlas");
  std::ofstream(root / "UI/Atlas/icon.png", std::ios::binary) << Png(2, 2);
  // Shares its path without extension with the image, so the type asked for has to decide between
  // them.
  std::ofstream(root / "UI/Atlas/icon.txt") << "text beside";
  std::ofstream(root / "UI/Icon.json")
      << R"({"components":[{"type":"SpriteRenderer","sprite":{"$asset":"UI/Atlas/icon","type":"Sprite"}}]})";
  std::ofstream(root / "UI/Atlas/.hidden") << "x";
  Resources& res = Resources::Of(m_world);

  auto sprite = res.Load<Sprite>("UI/Atlas/icon");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(res.Load<Sprite>("UI/Atlas/icon"), sprite);
  // Both files could be read as bytes. The check for the letters PNG shows that the image is taken
  // and not the text beside it.
  EXPECT_EQ(res.Load<TextAsset>("UI/Atlas/icon")->Bytes().substr(1, 3), "PNG")
      << "the first file that reads as the type";
  // Unlike the archive lookups above, which found UI/Atlas/card under ui/atlas.
  EXPECT_EQ(res.Load("UI/Atlas/Icon"), nullptr) << "case matters";
  auto tmpl = res.Load<ObjectTemplate>("UI/Icon");
  ASSERT_TRUE(tmpl);
  EXPECT_EQ(tmpl->Instantiate(m_world)->GetComponent<SpriteRenderer>()->GetSprite(), sprite);

  // The three are icon.png, icon.txt and Icon.json.
  EXPECT_EQ(res.LoadAll("UI").size(), 3u) << "depth first, hidden files left out";
  // Each of the three files also reads as plain bytes, so the type leaves none out.
  EXPECT_EQ(res.LoadAll("UI", AssetType::Of<TextAsset>()).size(), 3u);
  EXPECT_TRUE(res.LoadAll("Nothing").empty());

  // A path that leads out of the folder is refused with a log line, and an absolute one gives null
  // too.
  EXPECT_EQ(res.Load("../secret"), nullptr);
  EXPECT_TRUE(m_console.Contains("Packaged resource path refused: ../secret"));
  EXPECT_EQ(res.Load("/etc/passwd"), nullptr);

  auto req = res.LoadAsync("UI/Atlas/icon", AssetType::Of<Sprite>());
  EXPECT_FALSE(req->IsDone());
  m_world.Step(1.0 / 30);
  ASSERT_TRUE(req->IsDone());
  // The request delivers the object that is already loaded and not a second copy.
  EXPECT_EQ(req->asset, sprite);
  EXPECT_TRUE(Assets::Of(m_world).IsHeld(sprite.get()));
}

TEST_F(TemplatesTest, ScenesLoadAtOnceAndOverFrames) {
  const char* scene = R"({"objects": [{"name": "Ground", "children": [{"name": "Stand"}]},
                                      {"name": "Light", "components": [{"type": "Linker", "target": {"$object": "Ground/Stand"}}]}]})";
  auto archive =
      Archive::LoadFromMemory(m_world, Build("scenes/ground.ab", {{"scenes/ground.json", scene}}));
  SceneObject* kept = m_world.CreateObject("Root");
  kept->DontDestroyOnLoad();
  SceneObject* old = m_world.CreateObject("Old");
  // A Ref can be asked whether its object is alive after the object is gone, which the plain
  // pointer cannot.
  const Ref<SceneObject> oldRef(old);

  Scenes& scenes = Scenes::Of(m_world);
  ASSERT_TRUE(scenes.LoadScene("Ground"));
  EXPECT_EQ(scenes.ActiveSceneName(), "Ground");
  // The new objects exist as soon as LoadScene returns, while the old ones last until the frame
  // ends, so for a moment both are in the world.
  ASSERT_TRUE(m_world.Find("Ground/Stand"));
  // In a scene the path of an object reference starts at the scene's root objects, so Light can
  // point into Ground.
  EXPECT_EQ(m_world.Find("Light")->GetComponent<Linker>()->target, m_world.Find("Ground/Stand"));
  m_world.Step(1.0 / 30);
  EXPECT_FALSE(oldRef.IsAlive()) << "the old scene is gone at the end of the frame";
  EXPECT_TRUE(m_world.Find("Root"));

  EXPECT_FALSE(scenes.LoadScene("Nowhere"));
  EXPECT_TRUE(m_console.Contains("Scene 'Nowhere' couldn't be loaded"));
  // For an unknown scene there is no operation to wait for, so callers have to check for null.
  EXPECT_EQ(scenes.LoadSceneAsync("Nowhere"), nullptr);

  // Built into the application, loaded over frames with activation held back.
  archive->Unload(false);
  std::filesystem::create_directories(m_tmp.Path() / "Scenes");
  std::ofstream(m_tmp.Path() / "Scenes/Menu.json") << R"({"objects": [{"name": "MenuRoot"}]})";
  auto op = scenes.LoadSceneAsync("Menu");
  ASSERT_TRUE(op);
  // Has to be set before the next Step, which could otherwise already activate the scene.
  op->allowSceneActivation = false;
  m_world.Step(1.0 / 30);
  // While activation is held back the progress stops at 0.9 and the operation is not done, however
  // many frames pass.
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  m_world.Step(1.0 / 30);
  EXPECT_FALSE(m_world.Find("MenuRoot"));
  // The switch does nothing by itself; the objects appear in the Step that follows.
  op->allowSceneActivation = true;
  m_world.Step(1.0 / 30);
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(m_world.Find("MenuRoot"));
  EXPECT_EQ(scenes.ActiveSceneName(), "Menu");
}

}  // namespace
