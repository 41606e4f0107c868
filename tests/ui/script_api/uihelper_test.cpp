// UIHelper's frame and content family: the label rule, line breaks, gzip texts, colours and text
// effects, native ratios, the two gray-out pairs, tables and the version; and the table the scripts
// see, called from a real VM.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/app/assets/AssetFixture.h"
#include "app/script/ScriptApi.h"
#include "tests/common/ToolOutput.h"
#include "platform_api/render/Renderers.h"
#include "tests/platform_api/script/ScriptTestSupport.h"
#include "platform_api/script/ScriptVm.h"
#include "platform_api/ui/Mask.h"
#include "platform_api/ui/RawImage.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/MeshEffects.h"
#include "platform_api/ui/Text.h"
#include "ui/InstallUiToolkit.h"
#include "tests/ui/ToolkitVm.h"
#include "ui/script_api/UIHelperContent.h"

namespace ui {
namespace {

namespace H = UIHelper;
using app::test::AssetWorld;
using app::test::PngBytes;
using platform::Color;
using platform::SceneObject;

// A stub for the hyperlink effect. The type is private to this test, so SetLabelText can reach it
// only through the IOrginTextReceiver interface. It stores what it was handed, and does not touch
// the Text beside it.
class HyperlinkLabel : public platform::Component, public IOrginTextReceiver {
 public:
  void SetOrginText(const std::string& s) override { received = s; }
  std::string received;
};

// Adds a short way to make objects in the fixture's own world. A null parent puts the object at
// the top level; the gray-out test passes a panel so that the calls can walk its children.
class UIHelperTest : public AssetWorld {
 protected:
  SceneObject* Obj(const char* name, SceneObject* parent = nullptr) {
    return m_w.World().CreateObject(name, parent);
  }
};

TEST_F(UIHelperTest, LabelRuleBreaksLinesAndKeepsBlanksFromWrapping) {
  SceneObject* o = Obj("Label");
  auto* t = o->AddComponent<platform::Text>();
  struct Case {
    std::optional<std::string> in;
    std::string shown;
  };
  // A known starting text, so that the null and empty inputs below can be seen to leave the label
  // alone rather than clear it.
  t->SetText("old");
  // The rows share one label and run in order: the first two expect the text set above. In the
  // inputs "\\n" is two characters, a backslash and an n, which must become one real line break;
  // the blank after it in the last row still turns into U+00A0.
  const Case cases[] = {
      {std::nullopt, "old"},    {"", "old"}, {"a b", "a\u00A0b"}, {"one\\ntwo", "one\ntwo"},
      {"x\\n y", "x\n\u00A0y"},
  };
  for (const Case& c : cases) {
    H::SetLabelText(o, c.in);
    EXPECT_EQ(t->GetText(), c.shown);
  }
  // SetText stores the string as it is, so the label now holds a literal backslash and n.
  // SetLabelTextReplaceN then rewrites the label's own text in place, with no string passed in.
  t->SetText("keep\\nthis");
  H::SetLabelTextReplaceN(o);
  EXPECT_EQ(t->GetText(), "keep\nthis");
  // The hyperlink effect takes the raw text.
  auto* link = o->AddComponent<HyperlinkLabel>();
  // With a receiver on the object, neither the blank nor the backslash-n is converted, and the
  // Text keeps what it showed before.
  H::SetLabelText(o, std::string("a b\\n"));
  EXPECT_EQ(link->received, "a b\\n");
  EXPECT_EQ(t->GetText(), "keep\nthis");
  // No label, no object: nothing.
  H::SetLabelText(Obj("Bare"), std::string("x"));
  H::SetLabelText(nullptr, std::string("x"));
}

TEST(UIHelperTextTest, LineSeedCountsUtf16UnitsAndNeverSplitsAPair) {
  struct Case {
    const char* in;
    int count;
    const char* out;
  };
  // The results fit this rule: while more than count units remain, a line takes count - 1 of them.
  // With 3, "abcdef" gives "ab", then "cd" as four remain, then "ef"; "abcde" stops after "ab"
  // because the three left fit. Counts 1 and 0 leave the text whole. The emoji is two UTF-16
  // units, so it gets a line to itself even where a line would take one unit.
  const Case cases[] = {
      {"abcdef", 3, "ab\ncd\nef"},
      {"abcde", 3, "ab\ncde"},
      {"ab", 3, "ab"},
      {"abcdef", 1, "abcdef"},
      {"abcdef", 0, "abcdef"},
      {"a\U0001F600b", 2, "a\n\U0001F600\nb"},
      {"球队名称", 2, "球\n队\n名称"},
  };
  for (const Case& c : cases) EXPECT_EQ(H::LineSeed(c.in, c.count), c.out) << c.in << c.count;
  // Two blanks in a row become two U+00A0; runs are not collapsed.
  EXPECT_EQ(H::BreakingSpaceToNonBreak("a b  c"), "a\u00A0b\u00A0\u00A0c");
}

TEST_F(UIHelperTest, AlignmentTypesAndImageSettings) {
  SceneObject* o = Obj("Label");
  auto* t = o->AddComponent<platform::Text>();
  // The order matters: the rows for 3 and 0 expect the centring that row 2 left behind, not a
  // mapping of their own.
  const std::pair<int, platform::TextAlign> cases[] = {
      {1, platform::TextAlign::MiddleLeft},
      {2, platform::TextAlign::MiddleCenter},
      {3, platform::TextAlign::MiddleCenter},  // other values change nothing
      {0, platform::TextAlign::MiddleCenter},
  };
  for (auto [type, want] : cases) {
    H::SetTextAlignment(o, type);
    EXPECT_EQ(t->Alignment(), want) << type;
  }
  SceneObject* io = Obj("Bar");
  auto* img = io->AddComponent<platform::Image>();
  H::SetProgressValue(io, 0.25f);
  EXPECT_FLOAT_EQ(img->FillAmount(), 0.25f);
  H::SetImageRaycastTargetValue(io, false);
  EXPECT_FALSE(img->RaycastTarget());
  // Three different channel values, so that a call which wrote more than the alpha would show up.
  img->SetColor({0.1f, 0.2f, 0.3f, 1});
  H::SetImageAlpha(io, 0.5f);
  EXPECT_EQ(img->GetColor(), (Color{0.1f, 0.2f, 0.3f, 0.5f}));
  img->SetSprite(platform::Sprite::Create(std::make_shared<platform::Texture2D>(16, 8),
                                          {0, 0, 16, 8}, {0.5f, 0.5f}));
  H::SetNativeSize(io);
  EXPECT_EQ(img->GetRectTransform().SizeDelta(), (platform::Vector2{16, 8}));
  H::SetProgressValue(nullptr, 1);  // neutral
}

TEST_F(UIHelperTest, GzipTextsFromTheRealTools) {
  const std::string text = "配置=1\nname=球队\n";
  // The text is pasted into a single-quoted printf format, so it must hold no quote, percent sign
  // or backslash. The -w0 keeps the Base64 on one line.
  const std::string b64 =
      testing_support::ToolOutput("printf '" + text + "' | gzip -9 | base64 -w0");
  ASSERT_FALSE(b64.empty());
  EXPECT_EQ(H::DecompressGZip(b64), text);
  // Two members, as `cat a.gz b.gz` makes them.
  const std::string two =
      testing_support::ToolOutput("(printf 'ab' | gzip; printf 'cd' | gzip) | base64 -w0");
  EXPECT_EQ(H::DecompressGZip(two), "abcd");
  EXPECT_EQ(H::DecompressGZip(std::string()), std::nullopt);
  EXPECT_EQ(H::DecompressGZip(std::nullopt), std::nullopt);
  EXPECT_EQ(H::DecompressGZip("not base64 !"), std::nullopt);
  EXPECT_TRUE(HasLine("DecompressGZip: the text is not Base64"));
  // Valid Base64 whose bytes are not gzip: it passes the first check and fails in the
  // decompression, hence the different log line.
  EXPECT_EQ(H::DecompressGZip(testing_support::ToolOutput("printf 'plain' | base64 -w0")),
            std::nullopt);
  EXPECT_TRUE(HasLine("DecompressGZip: the gzip stream is damaged"));
  // Twenty bytes keep the gzip header and the start of the compressed data, so the input is sound
  // as far as it goes and simply runs out.
  const std::string truncated =
      testing_support::ToolOutput("printf '" + text + "' | gzip | head -c 20 | base64 -w0");
  EXPECT_EQ(H::DecompressGZip(truncated), std::nullopt);
  EXPECT_TRUE(HasLine("DecompressGZip: the gzip stream ends early"));
}

TEST_F(UIHelperTest, ColoursTextEffectsAndParticles) {
  // Hex AC is 10 * 16 + 12 = 172, so each colour channel is 172/255.
  const Color c = H::GetColorByStr("ACACACFF");
  EXPECT_FLOAT_EQ(c.r, 172.0f / 255);
  // The parse also leaves its result in shared state, which color() reads; check it before another
  // colour is parsed.
  EXPECT_EQ(H::color(), c);
  // Lower-case digits are accepted and only the first eight characters count. Hex 80 is 128, which
  // gives the alpha.
  EXPECT_EQ(H::GetColorByStr("ff000080xyz"), (Color{1, 0, 0, 128.0f / 255}));
  // Too short, a leading '#', a digit outside hex, and empty: each throws instead of falling back
  // to some colour.
  for (const char* bad : {"FF0000", "#FF0000FF", "GG0000FF", ""})
    EXPECT_THROW(H::GetColorByStr(bad), std::invalid_argument) << bad;

  SceneObject* o = Obj("Label");
  auto* t = o->AddComponent<platform::Text>();
  auto* outline = o->AddComponent<platform::Outline>();
  auto* grad = o->AddComponent<platform::TwoColorGradient>();
  auto* ps = o->AddComponent<platform::ParticleSystem>();
  H::SetColor(o, "00FF00FF");
  EXPECT_EQ(t->GetColor(), (Color{0, 1, 0, 1}));
  H::SetOutlineColor(o, "0000FF80");
  EXPECT_EQ(outline->EffectColor(), (Color{0, 0, 1, 128.0f / 255}));
  H::SetParticleColor(o, "FFFFFF00");
  EXPECT_EQ(ps->startColor, (Color{1, 1, 1, 0}));
  H::ChangeTextTwoColorAble(o, false);
  EXPECT_FALSE(grad->IsEnabled());
  // The gradient is still disabled from the call above; its colours can be set all the same.
  H::SetTextTwoColorColor(o, "FF0000FF", "0000FFFF");
  EXPECT_EQ(grad->TopColor(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(grad->BottomColor(), (Color{0, 0, 1, 1}));
  H::SetColor(Obj("Nothing"), "00FF00FF");  // no graphic: nothing, no error
}

TEST_F(UIHelperTest, NativeRatioKeepsOneSideOfTheRectangle) {
  SceneObject* o = Obj("Icon");
  auto* img = o->AddComponent<platform::Image>();
  struct Case {
    int type;
    platform::Vector2 size;
  };
  // The sprite is 100 x 40 and the rectangle 200 x 50. Type 1 keeps the width: 200 * 40 / 100 = 80
  // high. Type 2 keeps the height: 50 * 100 / 40 = 125 wide. Other types leave the size alone.
  const Case cases[] = {{1, {200, 80}}, {2, {125, 50}}, {3, {200, 50}}, {0, {200, 50}}};
  for (const Case& c : cases) {
    // Each row needs the starting size and no sprite again, because the row before it may have
    // resized the rectangle and has set a sprite.
    img->GetRectTransform().SetSizeDelta({200, 50});
    img->SetSprite(nullptr);
    H::SetImageNativeRatio(img, c.type);
    EXPECT_EQ(img->GetRectTransform().SizeDelta(), (platform::Vector2{200, 50})) << "no sprite";
    img->SetSprite(platform::Sprite::Create(std::make_shared<platform::Texture2D>(100, 40),
                                            {0, 0, 100, 40}, {0.5f, 0.5f}));
    H::SetImageNativeRatio(img, c.type);
    EXPECT_EQ(img->GetRectTransform().SizeDelta(), c.size) << c.type;
  }
  // The last row left the rectangle at 200 x 50, so type 2 gives 125 x 50 again, this time also
  // read back through the shared v2ComTmp.
  H::SetImageNativeRatio(img, 2);
  EXPECT_EQ(H::v2ComTmp(), (platform::Vector2{125, 50}));
  H::SetImageNativeRatio(nullptr, 1);
}

TEST_F(UIHelperTest, GrayOutByTintAndByMaterial) {
  Packaged("Effect/Gray/UISprites_DefaultGray.mat",
           R"({"shader": "UI/Gray", "properties": {"_Gray": 1}})");
  SceneObject* panel = Obj("Panel");
  auto* plain = Obj("Plain", panel)->AddComponent<platform::Image>();
  plain->SetColor({1, 1, 1, 0.5f});
  auto* bar = Obj("Bar", panel)->AddComponent<platform::Image>();
  bar->SetType(platform::ImageType::Filled);
  bar->SetColor({0, 1, 0, 1});
  // An image that shares its object with a Mask. Both gray calls and the colour undo pass it over;
  // only the material undo touches it.
  SceneObject* maskObj = Obj("Masked", panel);
  auto* masked = maskObj->AddComponent<platform::Image>();
  maskObj->AddComponent<platform::Mask>();
  masked->SetColor({1, 0, 0, 1});
  SceneObject* hidden = Obj("Hidden", panel);
  auto* off = hidden->AddComponent<platform::Image>();
  hidden->SetActive(false);
  auto* grad = Obj("Title", panel)->AddComponent<platform::TwoColorGradient>();

  H::SetImagesGrayColor(panel);
  const float g = 172.0f / 255;
  EXPECT_EQ(plain->GetColor(), (Color{g, g, g, 0.5f}));  // alpha kept
  EXPECT_EQ(bar->GetColor(), (Color{0, 1, 0, 1}));       // filled bars keep theirs
  EXPECT_EQ(masked->GetColor(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(off->GetColor(), (Color{g, g, g, 1}));  // inactive ones too
  EXPECT_FALSE(grad->IsEnabled());
  // The undo remembers no earlier colours: it writes white. The half-transparent image comes back
  // opaque, and the green bar, which was never tinted, turns white as well.
  H::ReliveImagesGrayColor(panel);
  EXPECT_EQ(plain->GetColor(), Color::White());  // opaque white
  EXPECT_EQ(bar->GetColor(), Color::White());
  EXPECT_EQ(masked->GetColor(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(off->GetColor(), (Color{g, g, g, 1}));  // undoing reaches active ones only
  EXPECT_TRUE(grad->IsEnabled());

  // The material pair chooses differently from the tint pair: filled bars are included and
  // inactive images are left out.
  H::SetImagesGray(panel);
  ASSERT_NE(plain->GetMaterial(), nullptr);
  EXPECT_EQ(plain->GetMaterial()->Shader(), "UI/Gray");
  EXPECT_EQ(bar->GetMaterial(), plain->GetMaterial());  // loaded once
  EXPECT_EQ(masked->GetMaterial(), nullptr);
  EXPECT_EQ(off->GetMaterial(), nullptr);
  EXPECT_FALSE(grad->IsEnabled());
  // Gives the masked image a material by hand, since SetImagesGray skipped it; otherwise the undo
  // would have nothing to clear there.
  masked->SetMaterial(plain->GetMaterial());
  H::ReliveImagesGray(panel);
  EXPECT_EQ(plain->GetMaterial(), nullptr);
  EXPECT_EQ(masked->GetMaterial(), nullptr);  // masked included
  EXPECT_TRUE(grad->IsEnabled());
}

TEST_F(UIHelperTest, TablesVersionRawImagesAndMaterialTextures) {
  // The two textures differ in width, 4 against 1, so the width alone tells below which one was
  // loaded.
  Pack({{"Localization/menu.txt", "title==Menu\nplay==Play [ff0000]now[-]\n"},
        {"UI/Tex/bg.png", PngBytes(4, 4)},
        {"UI/Tex/Default.png", PngBytes(1, 1)}});
  auto table = H::ReadLanguageTable("Localization/menu");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetValue("title"), "Menu");
  EXPECT_EQ(H::ReadLanguageTable("Localization/none"), nullptr);
  EXPECT_TRUE(HasLine("Read Table Error ,No This Table: Localization/none"));
  EXPECT_NE(H::GetVersionString(), "No Version Info");

  SceneObject* o = Obj("Raw");
  auto* raw = o->AddComponent<platform::RawImage>();
  H::SetRawImage(o, "UI/Tex/bg");
  ASSERT_NE(raw->GetTexture(), nullptr);
  EXPECT_EQ(raw->GetTexture()->Width(), 4);
  H::SetRawImage(o, "UI/Tex/missing");  // the folder's Default
  ASSERT_NE(raw->GetTexture(), nullptr);
  EXPECT_EQ(raw->GetTexture()->Width(), 1);

  SceneObject* m = Obj("Mesh");
  auto* renderer = m->AddComponent<platform::MeshRenderer>();
  // The renderer shares this material. SetMaterialTexture must write to the renderer's own copy,
  // or every other user of the shared one would change too.
  auto shared = std::make_shared<platform::Material>("Std", nlohmann::json::object());
  renderer->SetSharedMaterial(shared);
  H::SetMaterialTexture(m, "Nowhere/none");
  EXPECT_TRUE(HasLine("Cannot find the sprite or altas'sprite --> Nowhere/none"));
  H::SetMaterialTexture(m, "UI/Tex/bg");
  ASSERT_NE(renderer->GetMaterial()->MainTexture(), nullptr);
  EXPECT_EQ(shared->MainTexture(), nullptr) << "the renderer's own instance changed";
}

TEST(UIHelperNoManagersTest, VersionWithoutResourceManager) {
  // A plain TEST without the asset fixture: once the facade is reset there is no resource manager
  // to ask, and the call must return its fallback text.
  app::AppFacade::ResetInstance();
  EXPECT_EQ(H::GetVersionString(), "No Version Info");
}

class UIHelperScriptTest : public UIHelperTest, protected test::ToolkitVm {
 protected:
  using test::ToolkitVm::Run;
};

TEST_F(UIHelperScriptTest, TheScriptsReachTheOperationsAndStatics) {
  const char* names[] = {"SetLabelText",
                         "SetLabelTextReplaceN",
                         "LineSeed",
                         "BreakingSpaceToNonBreak",
                         "SetTextAlignment",
                         "DecompressGZip",
                         "ReadLanguageTable",
                         "GetVersionString",
                         "SetImage",
                         "SetImageAndSetNativeRatio",
                         "SetImageAndSetNativeRatioHeight",
                         "SetCoverImage",
                         "SetImageNativeRatio",
                         "SetNativeSize",
                         "SetRawImage",
                         "SetWWWImage",
                         "SetMaterialTexture",
                         "SetProgressValue",
                         "SetImageRaycastTargetValue",
                         "SetImageAlpha",
                         "GenHead",
                         "GenHeadFrame",
                         "SetColor",
                         "SetOutlineColor",
                         "SetParticleColor",
                         "ChangeTextTwoColorAble",
                         "SetTextTwoColorColor",
                         "SetImagesGray",
                         "ReliveImagesGray",
                         "SetImagesGrayColor",
                         "ReliveImagesGrayColor",
                         "New"};
  for (const char* n : names)
    EXPECT_EQ(Run(std::string("return type(UIHelper.") + n + ")"), "function") << n;
  // Run hands a script error back as text, so a name kept from the scripts shows up as a "has no
  // member" message, not as nil.
  for (const char* hidden : {"SetImage0", "GetColorByStr"}) {
    EXPECT_NE(Run(std::string("return type(UIHelper.") + hidden + ")").find("has no member"),
              std::string::npos)
        << hidden;
  }
  EXPECT_EQ(Run("return UIHelper.no_breaking_space"), "\u00A0");
  EXPECT_EQ(Run("return UIHelper.AtlasMainPath"), "Texture/UI/");
  // rfind with position 0 matches only at the start, so the result must begin with "error:"; the
  // constant cannot be assigned from a script.
  EXPECT_NE(Run("UIHelper.AtlasMainPath = 'x' return 1").rfind("error:", 0), std::string::npos);
  // An unknown name would raise the error checked above, so "true" means that the member is known
  // and holds nil.
  EXPECT_EQ(Run("return UIHelper.FormationCardPool == nil"), "true");
  EXPECT_EQ(Run("local h = UIHelper.New() return h.LineSeed('abcdef', 3)"), "ab\ncd\nef");

  SceneObject* o = Obj("Label");
  auto* t = o->AddComponent<platform::Text>();
  Global("label", o);
  EXPECT_EQ(Run("UIHelper.SetLabelText(label, 'a b') return 1"), "1");
  EXPECT_EQ(t->GetText(), "a\u00A0b");
  EXPECT_EQ(Run("UIHelper.SetLabelText(label, nil) return 1"), "1");
  EXPECT_EQ(t->GetText(), "a\u00A0b");
  // The exception from the colour parser must reach the script as an ordinary error that names the
  // bad text.
  const std::string bad = Run("UIHelper.SetColor(label, '#12') return 1");
  EXPECT_NE(bad.find("#12"), std::string::npos) << bad;
  // A destroyed object reads as missing: neutral.
  o->Destroy();
  // A frame is run after Destroy so that the object is gone while the script global still refers
  // to it. The colour passed next is valid, so the missing object is the only thing being tested.
  m_w.Frame();
  EXPECT_EQ(Run("UIHelper.SetLabelText(label, 'x') UIHelper.SetColor(label, 'FFFFFFFF') return 2"),
            "2");
  EXPECT_EQ(Run("return UIHelper.DecompressGZip('')"), "nil");
}

TEST_F(UIHelperScriptTest, HeadIconDoorsCallTheInstalledHooks) {
  SceneObject* o = Obj("Head");
  auto* img = o->AddComponent<platform::Image>();
  Global("head", o);
  EXPECT_EQ(Run("UIHelper.GenHead(head, 3) return 1"), "1");  // nothing installed: nothing
  std::vector<std::pair<platform::Image*, int>> calls;
  // The second hook records the negated type, so one list shows both which hook ran and in what
  // order.
  SetHeadIconHooks([&](platform::Image* i, int t) { calls.emplace_back(i, t); },
                   [&](platform::Image* i, int t) { calls.emplace_back(i, -t); });
  Run("UIHelper.GenHead(head, 3) UIHelper.GenHeadFrame(head, 4)");
  // The hooks hold a reference to the local list and stay installed until replaced, so they must
  // be cleared before this test returns.
  SetHeadIconHooks(nullptr, nullptr);
  EXPECT_EQ(calls, (std::vector<std::pair<platform::Image*, int>>{{img, 3}, {img, -4}}));
}

}  // namespace
}  // namespace ui
