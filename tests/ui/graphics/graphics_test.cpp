// Panel layering, the screen drawer and its lines, the blurred popup background over the UI
// camera's blur effect, the small screen helpers (width limit, head icons, stencil, texture
// scroll, notch fitting, drag gains, page widths), and every widget of the family built from a
// template.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/app/AppWorld.h"
#include "app/config/AppConst.h"
#include "app/core/AppFacade.h"
#include "app/core/NotiConst.h"
#include "app/script/LuaHelper.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/render/Camera.h"
#include "platform_api/render/ImmediateLines.h"
#include "platform_api/render/Renderers.h"
#include "platform_api/render/UiRenderer.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/CanvasScaler.h"
#include "platform_api/ui/GraphicRaycaster.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/InputField.h"
#include "platform_api/ui/RectTransform.h"
#include "ui/InstallUiToolkit.h"
#include "ui/graphics/FullScreen.h"
#include "ui/graphics/GenBlur.h"
#include "ui/graphics/RapidBlurEffect.h"
#include "ui/graphics/Screen2DDrawer.h"
#include "ui/graphics/ScreenHelpers.h"
#include "ui/graphics/TextHerf.h"
#include "ui/graphics/UISorting.h"
#include "ui/graphics/UiExtras.h"
#include "ui/images/HeadIconGenerator.h"
#include "ui/images/UIHelperShot.h"
#include "ui/tween/TweenForPop.h"
#include "ui/widgets/lists/NestScrollControler.h"
#include "ui/widgets/lists/PageView.h"

namespace ui {
namespace {

using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

// The client's UI: "GameMain/UICamera" (orthographic over the screen in pixels, with the screen
// drawer and a disabled blur) rendering "GameMain/UIRoot".
class UiWorld : public ::testing::Test {
 protected:
  // The statics live longer than a test's world, so they are reset before anything is built, in
  // case an earlier test left values behind.
  UiWorld() {
    GenBlur::ResetStatics();
    FullScreen::ResetStatics();
    app::AppConst::IsIphoneX = false;
    World().GetScreen().SetResolution(1080, 2160, true);
    SceneObject* camObject = World().CreateObject("UICamera", m_w.Root());
    // The camera stands over the middle of a 1080x2160 screen. Its orthographic size is half the
    // height, 2160 / 2 = 1080, so one world unit is one pixel and pixel checks can use world
    // positions.
    camObject->GetTransform().SetPosition({540, 1080, -1000});
    camera = camObject->AddComponent<platform::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1080;
    camera->farClipPlane = 2000;
    drawer = camObject->AddComponent<Screen2DDrawer>();
    blur = camObject->AddComponent<RapidBlurEffect>();
    // The blur must start disabled, because the blur tests check that it is off again once a
    // snapshot has been made.
    blur->SetEnabled(false);
    uiRoot = World().CreateObject("UIRoot", m_w.Root());
    uiRoot->AddComponent<platform::GraphicRaycaster>();
    // The canvas is not added here by name. It comes with the raycaster, so the raycaster has to
    // be added first.
    auto* canvas = uiRoot->GetComponent<platform::Canvas>();
    canvas->renderMode = platform::CanvasRenderMode::ScreenSpaceCamera;
    canvas->SetWorldCamera(camera);
    auto* scaler = uiRoot->AddComponent<platform::CanvasScaler>();
    scaler->referenceResolution = {1080, 2160};
    // Matching the height alone keeps one unit equal to one pixel at a height of 2160, whatever
    // the width. A 1215-pixel screen then gives a 1215-unit root, which the width tests rely on.
    scaler->matchWidthOrHeight = 1;
    // Applied at once, so that rectangles created before the first frame already have the right
    // root size.
    scaler->Apply();
  }
  ~UiWorld() override {
    // The destructor body runs before the members are destroyed, so the statics are cleared while
    // the world still exists.
    GenBlur::ResetStatics();
    FullScreen::ResetStatics();
    app::AppConst::IsIphoneX = false;
  }
  platform::World& World() { return m_w.World(); }
  // The position defaults to the parent's centre, and without a parent the object goes straight
  // under the UI root.
  SceneObject* Rect(const char* name, SceneObject* parent, Vector2 size, Vector2 at = {0, 0}) {
    SceneObject* o = World().CreateObject(name, parent != nullptr ? parent : uiRoot);
    auto* rt = o->AddComponent<platform::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return o;
  }
  // Colours are packed with red in the highest byte and alpha in the lowest: 0xFF0000FF is opaque
  // red and 0x000000FF opaque black.
  std::uint32_t Pixel(int x, int y) {
    return platform::UiRenderer::Of(World()).Screen().GetPixel(x, y);
  }

  app::test::AppWorld m_w;
  testing_support::ConsoleCapture console;
  platform::Camera* camera = nullptr;
  Screen2DDrawer* drawer = nullptr;
  RapidBlurEffect* blur = nullptr;
  SceneObject* uiRoot = nullptr;
};

// ---------------------------------------------------------------- layering

class LayeringTest : public UiWorld {};

TEST_F(LayeringTest, WindowsFollowTheirSiblingOrderAndEffectsSitJustAboveTheirWindow) {
  SceneObject* attach = Rect("UIAttach", nullptr, {1080, 2160});
  SceneObject* a = Rect("A", attach, {100, 100});
  SceneObject* b = Rect("B", attach, {100, 100});
  SceneObject* c = Rect("C", attach, {100, 100});
  // The sorter is added after the three windows. It gives each of them the sorting root and canvas
  // that the checks below read.
  attach->AddComponent<UISorting>();
  SceneObject* fx = World().CreateObject("fx", b);
  // The renderer sits one level below the effect component, so the effect has to search its whole
  // subtree and not just its own object.
  SceneObject* particles = World().CreateObject("particles", fx);
  auto* pr = particles->AddComponent<platform::ParticleSystemRenderer>();
  particles->SetActive(false);  // inactive renderers are sorted too
  fx->AddComponent<UIEffectOrder>();
  SceneObject* cover = World().CreateObject("cover", b);
  auto* coverRenderer = cover->AddComponent<platform::MeshRenderer>();
  auto* coverOrder = cover->AddComponent<UICoverEffectOrder>();
  m_w.Frame();

  auto order = [](SceneObject* o) { return o->GetComponent<UISortingRoot>()->sortingOrder; };
  auto z = [](SceneObject* o) { return o->GetTransform().LocalPosition().z; };
  // Orders rise by 10 for each sibling, which leaves room for effects between two windows. The z
  // position is the negative order, so later windows lie nearer to the camera.
  EXPECT_EQ(order(a), 0);
  EXPECT_EQ(order(b), 10);
  EXPECT_EQ(order(c), 20);
  EXPECT_EQ(z(c), -20);
  EXPECT_TRUE(b->GetComponent<platform::Canvas>()->overrideSorting);
  EXPECT_EQ(b->GetComponent<platform::Canvas>()->sortingOrder, 10);
  // The effect takes its window's order plus 1, so 10 + 1 = 11. The cover below takes plus 2,
  // which puts it above the effects but still under window C at 20.
  EXPECT_EQ(pr->sortingOrder, 11);
  EXPECT_EQ(coverRenderer->sortingOrder, 12);
  // Beside sorting its renderer, the cover effect has a canvas of its own at the same order, so UI
  // graphics on it follow as well.
  EXPECT_EQ(cover->GetComponent<platform::Canvas>()->sortingOrder, 12);
  EXPECT_TRUE(cover->GetComponent<platform::Canvas>()->overrideSorting);

  // C first, a re-sort and the effects follow their window; an authored offset of a cover effect
  // is still 2.
  c->SetSiblingIndex(0);
  // The copy gets a changed offset, while the component cloned below onto a separate object must
  // still come out with 2.
  SceneObject* copy = platform::Instantiate(*cover, b);
  copy->GetComponent<UICoverEffectOrder>()->orderPlus = 5;
  EXPECT_EQ(static_cast<UISortingOrder*>(coverOrder->CloneInto(*World().CreateObject("x"), {}))
                ->orderPlus,
            2);
  // Moving a sibling is followed by this command, which makes the sorter number the windows again
  // and the effects take the new order of their window. The windows now stand as C, A, B.
  app::AppFacade::Instance().SendCommand(app::NotiConst::RESORTING_UI);
  EXPECT_EQ(order(c), 0);
  EXPECT_EQ(z(c), 0);
  EXPECT_EQ(order(a), 10);
  EXPECT_EQ(z(a), -10);
  EXPECT_EQ(order(b), 20);
  EXPECT_EQ(pr->sortingOrder, 21);
  EXPECT_EQ(coverRenderer->sortingOrder, 22);

  // A window destroyed in this frame still counts until the end of the frame.
  SceneObject* dying = Rect("dying", attach, {100, 100});
  // The window is put first, so that counting it shifts C from 0 to 10 and skipping it would leave
  // C at 0.
  dying->SetSiblingIndex(0);
  dying->Destroy();
  app::AppFacade::Instance().SendCommand(app::NotiConst::RESORTING_UI);
  EXPECT_EQ(order(c), 10);
  m_w.Frame();
  app::AppFacade::Instance().SendCommand(app::NotiConst::RESORTING_UI);
  EXPECT_EQ(order(c), 0);

  // A destroyed effect and a destroyed sorter no longer receive anything.
  fx->Destroy();
  // Both are removed and a frame is run, so that their destruction is complete before the next
  // command is sent.
  attach->GetComponent<UISorting>()->Destroy();
  m_w.Frame();
  b->SetSiblingIndex(0);
  app::AppFacade::Instance().SendCommand(app::NotiConst::RESORTING_UI);
  // B now stands first and a living sorter would give it 0. The 20 from the earlier sort shows
  // that nothing handled the command.
  EXPECT_EQ(order(b), 20);
}

// ---------------------------------------------------------------- drawers

TEST_F(LayeringTest, ScriptLineDrawersDrawRedLinesThroughTheCameraUntilRemoved) {
  ASSERT_EQ(Screen2DDrawer::Instance(), drawer);
  std::shared_ptr<app::LineDrawer> line = app::LuaHelper::CreateLineDrawer();
  line->StartPos = {540, 1080, 0};
  line->EndPos = {540, 1500, 0};
  // Creating the line through the helper has already listed it, so this is its second entry.
  // Duplicates are kept and a null drawer is not listed.
  drawer->AddDrawer(line);  // twice
  drawer->AddDrawer(nullptr);
  m_w.Frame();
  auto batches = platform::ImmediateLines::Of(World()).Frame();
  // One batch is drawn for each entry, so the line listed twice gives two batches. A copy is taken
  // here and the frame is asked for again after each removal.
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].kColor, platform::Color::Red());
  EXPECT_TRUE(batches[0].bMatrixBalanced);
  // The line runs along x = 540 from y 1080 to 1500, so a pixel at y 1300 beside that edge is red,
  // while one 60 pixels away stays black.
  EXPECT_EQ(Pixel(539, 1300), 0xFF0000FFu);
  EXPECT_EQ(Pixel(600, 1300), 0x000000FFu);
  // One removal takes out one entry, not every entry of that drawer: the batches go from 2 to 1
  // and then to 0.
  app::LuaHelper::RemoveLineDrawer(line);
  m_w.Frame();
  EXPECT_EQ(platform::ImmediateLines::Of(World()).Frame().size(), 1u);
  app::LuaHelper::RemoveLineDrawer(line);
  app::LuaHelper::RemoveLineDrawer(line);  // not listed: nothing
  m_w.Frame();
  EXPECT_TRUE(platform::ImmediateLines::Of(World()).Frame().empty());
}

// ---------------------------------------------------------------- blurred background

class BlurTest : public UiWorld {
 protected:
  // Builds a full-screen window and its background. The background is made inactive before the
  // blur component is added, so a snapshot starts only when the test activates it.
  SceneObject* Popup(const char* name, bool withPop = false) {
    SceneObject* window = Rect(name, nullptr, {1080, 2160});
    if (withPop) window->AddComponent<TweenForPop>();
    SceneObject* bg = Rect("bg", window, {1080, 2160});
    bg->SetActive(false);
    bg->AddComponent<GenBlur>();
    return bg;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) m_w.Frame();
  }
};

TEST_F(BlurTest, ABackgroundShowsAQuarterSizedBlurredSnapshotAndSwitchesTheBlurOff) {
  Rect("root", nullptr, {1080, 2160})->AddComponent<FullScreen>();
  // The image is 540 wide and centred 270 left of the middle, so it covers exactly the left half
  // of the screen. The blur then has one sharp edge to work on.
  Rect("red", nullptr, {540, 2160}, {-270, 0})
      ->AddComponent<platform::Image>()
      ->SetColor(platform::Color::Red());
  // The guide overlay is hidden while the snapshot is made.
  SceneObject* attach = Rect("UIAttach", Rect("CanvasRoot", nullptr, {1080, 2160}), {1080, 2160});
  auto* guide = Rect("GuideView", attach, {10, 10})->AddComponent<platform::CanvasGroup>();
  SceneObject* bg = Popup("popup");
  bg->SetActive(true);
  GenBlur* gb = bg->GetComponent<GenBlur>();
  // The background turns transparent as soon as it is activated, before a frame has run, so it
  // cannot cover the screen that is about to be captured.
  EXPECT_EQ(bg->GetComponent<platform::CanvasGroup>()->alpha, 0);
  EXPECT_EQ(GenBlur::GeningCount, 1);
  EXPECT_EQ(guide->alpha, 0);
  Frames(4);
  EXPECT_EQ(guide->alpha, 1);
  platform::RawImage* ri = gb->Ri();
  ASSERT_NE(ri->GetTexture(), nullptr);
  // The screen of 1080x2160 is reduced by 4 on each side, to 270x540.
  EXPECT_EQ(ri->GetTexture()->Width(), 270);
  EXPECT_EQ(ri->GetTexture()->Height(), 540);
  EXPECT_EQ(bg->GetComponent<platform::CanvasGroup>()->alpha, 1);
  // Everything borrowed for the snapshot must be given back: the blur is off, its output is
  // released and no temporary render texture stays in use.
  EXPECT_FALSE(blur->IsEnabled());
  EXPECT_FALSE(blur->rtOut);
  EXPECT_EQ(platform::RenderTexture::TemporariesInUse(World()), 0);
  // Red left, black right, blurred across the middle.
  auto* tex = dynamic_cast<platform::Texture2D*>(ri->GetTexture().get());
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->GetPixel(10, 270), 0xFF0000FFu);
  EXPECT_EQ(tex->GetPixel(260, 270), 0x000000FFu);
  // Column 135 is the middle of 270, where red meets black. The shift isolates the red byte, which
  // must be clearly between 0 and 255 if the edge was blurred.
  const std::uint32_t mid = tex->GetPixel(135, 270);
  EXPECT_GT(mid >> 24, 40u);
  EXPECT_LT(mid >> 24, 215u);
  // The small texture is stretched: the rectangle keeps the full width of 1080 units.
  EXPECT_EQ(ri->GetRectTransform().GetRect().width, 1080);
  // The texture is already shown at this point, but the shared count and the popup's own flag are
  // checked only after two more frames, when the routine has ended.
  Frames(2);
  EXPECT_EQ(GenBlur::GeningCount, 0);
  EXPECT_FALSE(gb->bSelfGening);
}

TEST_F(BlurTest, TwoPopupsTakeTurnsAndDisablingMidwayGivesTheSlotBackOnce) {
  SceneObject* first = Popup("one");
  SceneObject* second = Popup("two");
  first->SetActive(true);
  // Both popups ask in the same frame, and the shared count lets only one of them use the camera's
  // blur at a time.
  second->SetActive(true);
  Frames(3);
  EXPECT_NE(first->GetComponent<GenBlur>()->Ri()->GetTexture(), nullptr);
  EXPECT_EQ(second->GetComponent<GenBlur>()->Ri()->GetTexture(), nullptr);  // still waiting
  Frames(6);
  EXPECT_NE(second->GetComponent<GenBlur>()->Ri()->GetTexture(), nullptr);
  EXPECT_EQ(GenBlur::GeningCount, 0);

  SceneObject* third = Popup("three");
  third->SetActive(true);
  m_w.Frame();
  EXPECT_EQ(GenBlur::GeningCount, 1);
  // The count drops at the moment the popup is disabled, with no frame in between, so another
  // popup need not wait for a routine that has been stopped.
  third->SetActive(false);
  EXPECT_EQ(GenBlur::GeningCount, 0);
  // These frames would let a routine that was still running finish and take the count to -1.
  Frames(4);
  EXPECT_EQ(GenBlur::GeningCount, 0);  // the stopped routine never counts down again
  EXPECT_FALSE(blur->IsEnabled());
}

TEST_F(BlurTest, LowMemoryGivesAPlainTintAndTheBackgroundCounterScalesAPoppingParent) {
  // The accessor returns a reference, so the assignment changes the shared switch itself. It has
  // to be set before the background is activated.
  GenBlur::bClose() = true;
  SceneObject* bg = Popup("popup", true);
  bg->SetActive(true);
  Frames(3);
  GenBlur* gb = bg->GetComponent<GenBlur>();
  // In this mode the image is plain black at 70 percent opacity. It needs no texture, and neither
  // the count nor the camera's blur stays in use.
  EXPECT_EQ(gb->Ri()->GetColor(), (platform::Color{0, 0, 0, 0.7f}));
  EXPECT_EQ(gb->Ri()->GetTexture(), nullptr);
  EXPECT_EQ(GenBlur::GeningCount, 0);
  EXPECT_FALSE(blur->IsEnabled());

  // The popping parent is shrunk to 0.5, and the background must scale by 1 / 0.5 = 2, so that it
  // still covers the whole screen while the window grows.
  bg->Parent()->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  m_w.Frame();
  EXPECT_EQ(bg->GetTransform().LocalScale(), (Vector3{2, 2, 1}));
  bg->Parent()->GetTransform().SetLocalScale({1, 1, 1});
  m_w.Frame();
  EXPECT_EQ(bg->GetTransform().LocalScale(), (Vector3{1, 1, 1}));
  bg->Parent()->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  m_w.Frame();  // reached 1 once: left alone from then on
  EXPECT_EQ(bg->GetTransform().LocalScale(), (Vector3{1, 1, 1}));
}

TEST_F(BlurTest, WithoutTheShaderTheSnapshotIsASharpCopyAtHalfTheScreen) {
  // The name matches no shader, so the blur cannot run. The popup still gets a picture, reduced
  // only by 2 on each side: 1080x2160 becomes 540x1080.
  blur->ShaderName = "Missing";
  SceneObject* bg = Popup("popup");
  bg->SetActive(true);
  Frames(4);
  auto t = bg->GetComponent<GenBlur>()->Ri()->GetTexture();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Width(), 540);
  EXPECT_EQ(t->Height(), 1080);
}

// ---------------------------------------------------------------- helpers

TEST(CheckLimitTest, KeepsTheLongestPrefixWithinSixteenUnitsAndNeverSplitsAPair) {
  // A letter counts 1, a Chinese character 2 and a surrogate pair 4. In the third row, 3 + 6 * 2 =
  // 15 fits and a seventh character would make 17, so the result stops one short of 16. In the
  // fifth, 12 + 4 = 16 fits exactly and the x is dropped.
  const struct {
    std::string in, out;
  } cases[] = {
      {"abcdefghijklmnopqrst", "abcdefghijklmnop"},
      {"\u4E00\u4E01\u4E02\u4E03\u4E04\u4E05\u4E06\u4E07\u4E08",
       "\u4E00\u4E01\u4E02\u4E03\u4E04\u4E05\u4E06\u4E07"},
      {"abc\u4E00\u4E01\u4E02\u4E03\u4E04\u4E05\u4E06", "abc\u4E00\u4E01\u4E02\u4E03\u4E04\u4E05"},
      {"abcdefghijklmn\U0001F600", "abcdefghijklmn"},  // a pair counts 4: it does not fit
      {"abcdefghijkl\U0001F600x", "abcdefghijkl\U0001F600"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckLimit::SplitNameByGB(c.in), c.out) << c.in;
}

TEST_F(LayeringTest, AnInputIsCutAsItChanges) {
  SceneObject* o = Rect("input", nullptr, {200, 50});
  auto* field = o->AddComponent<platform::InputField>();
  auto* limit = o->AddComponent<CheckLimit>();
  limit->input = field;
  // The frame lets the limiter start with its input assigned, before the text changes.
  m_w.Frame();
  // Setting the text is enough to have it cut to 16 letters. No further frame is run before the
  // check.
  field->SetText("abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(field->GetText(), "abcdefghijklmnop");
}

TEST_F(LayeringTest, HeadIconsGetTheirFrameTexturesEffectAndMinimumSize) {
  SceneObject* gen = World().CreateObject("gen");
  auto* g = gen->AddComponent<HeadIconGenerator>();
  HeadIconGenerator::InstallHooks();
  auto bg1 = std::make_shared<platform::Texture2D>(2, 2);
  auto fg1 = std::make_shared<platform::Texture2D>(2, 2);
  // Two entries each, because head numbers start at 1: number 2 uses the second entry and number 1
  // the first.
  g->texBgs = {bg1, bg1};
  g->texFgs = {fg1, fg1};
  auto effect = platform::ObjectTemplate::FromJson(
      nlohmann::json{{"name", "fx"}, {"components", nlohmann::json::array()}}, "fx");
  // Only the second entry has an effect, so an effect on the icon proves that number 2 was looked
  // up at index 1.
  g->objEffects = {nullptr, effect};
  g->white = std::make_shared<platform::Sprite>(bg1, platform::Rect{0, 0, 2, 2}, Vector2{});

  SceneObject* iconObject = Rect("icon", nullptr, {184, 184});
  auto* icon = iconObject->AddComponent<platform::Image>();
  HeadIconGenerator::GenHead(icon, 2);
  ASSERT_NE(icon->GetMaterial(), nullptr);
  EXPECT_EQ(icon->GetMaterial()->GetTexture("_BgTex"), bg1);
  EXPECT_EQ(icon->GetMaterial()->GetColor("_mainColor"), platform::Color::White());
  // The effect becomes a child under a fixed name, by which a later call can find the old one and
  // replace or remove it.
  SceneObject* fx = iconObject->FindChild("headEffect");
  ASSERT_NE(fx, nullptr);
  EXPECT_NEAR(fx->GetTransform().LocalScale().x, 0.85f, 1e-5);

  // The same icon is used again, so this also checks that the effect and textures of the earlier
  // call are cleared, and that the child is gone without waiting for a frame.
  HeadIconGenerator::GenHead(icon, 0);  // beyond the tables: no textures, no effect
  EXPECT_EQ(icon->GetMaterial()->GetTexture("_BgTex"), nullptr);
  EXPECT_EQ(iconObject->FindChild("headEffect"), nullptr);

  SceneObject* smallObject = Rect("small", nullptr, {60, 60});
  auto* small = smallObject->AddComponent<platform::Image>();
  HeadIconGenerator::GenHead(small, -1);
  EXPECT_EQ(small->GetMaterial(), nullptr);
  EXPECT_EQ(small->GetRectTransform().GetRect().width, 60);  // -1 does not grow it
  // The frame alone is also drawn on icons below the minimum size, and here the 60x60 image grows
  // to 80x80 first.
  HeadIconGenerator::GenHeadFrame(small, 1);
  EXPECT_EQ(small->GetRectTransform().GetRect().width, 80);
  EXPECT_EQ(small->GetRectTransform().GetRect().height, 80);
  EXPECT_EQ(small->GetSprite(), g->white);
  // The main colour is clear for a frame alone and white for a full head, so only the frame's own
  // textures show.
  EXPECT_EQ(small->GetMaterial()->GetColor("_mainColor"), platform::Color::Clear());
}

TEST_F(LayeringTest, StencilTextureScrollNotchAndDragGains) {
  // Stencil presets reach the renderers' own materials and a particle trail.
  SceneObject* s = World().CreateObject("stencil");
  auto* mr = s->AddComponent<platform::ParticleSystemRenderer>();
  // The material is shared, so the stencil values may not be written to it. The last check of this
  // part shows that it has no stencil property.
  auto shared = std::make_shared<platform::Material>("fx", nlohmann::json::object());
  mr->SetSharedMaterial(shared);
  s->AddComponent<StencilProperty>();
  m_w.Frame();
  // Reading the material gives the renderer's own instance, which holds the values. The trail has
  // to use that same instance to be masked in the same way.
  EXPECT_EQ(mr->GetMaterial()->GetFloat("_StencilComp"), 4);
  EXPECT_EQ(mr->GetMaterial()->GetFloat("_Stencil"), 1);
  EXPECT_EQ(mr->trailMaterial, mr->GetMaterial());
  EXPECT_FALSE(shared->HasProperty("_Stencil"));

  // The texture offset rises by speed, passes 1 and jumps to -1.
  SceneObject* u = Rect("uv", nullptr, {10, 10});
  auto* img = u->AddComponent<platform::Image>();
  img->SetMaterial(std::make_shared<platform::Material>("flow", nlohmann::json::object()));
  auto* anim = u->AddComponent<UVAnim>();
  anim->textureName = "_MainTex";
  anim->speed = {0.5f, 0};
  float last = 0;
  bool jumped = false;
  // At 0.5 a second and 30 frames a second the offset needs about 60 frames to pass 1. The 75
  // frames include that jump, and a jump before frame 59 would be too early.
  for (int i = 0; i < 75; ++i) {
    m_w.Frame();
    const float x = img->GetMaterial()->GetTextureOffset("_MainTex").x;
    // The offset otherwise only rises, so a smaller value than last time marks the jump.
    if (x < last) {
      jumped = true;
      EXPECT_NEAR(x, -1, 1e-6);
      EXPECT_GT(i, 58);
    }
    last = x;
  }
  EXPECT_TRUE(jumped);

  // Notch fitting, and the drag gain of a 1215-unit UI.
  app::AppConst::IsIphoneX = true;
  // The odd position (3, 4) makes sure that the fitter replaces the authored position and does not
  // add to it.
  SceneObject* full = Rect("full", nullptr, {100, 100}, {3, 4});
  full->AddComponent<FullScreen>();
  m_w.Frame();
  EXPECT_EQ(FullScreen::v2XCenter, (Vector2{0, 65}));
  EXPECT_EQ(FullScreen::rtUIRoot.Get(), uiRoot->GetComponent<platform::RectTransform>());
  EXPECT_EQ(full->GetComponent<platform::RectTransform>()->AnchoredPosition(), (Vector2{0, 65}));
  EXPECT_EQ(full->GetTransform().LocalScale(), (Vector3{1.106f, 1.106f, 0}));

  struct Gain : platform::Component, IMoveMulTarget {
    float f = 0;
    void SetMoveMul(float v) override { f = v; }
  };
  World().GetScreen().SetResolution(1215, 2160, true);
  // The new resolution reaches the root's size only through the scaler, so it is applied before
  // the fitter reads the width.
  uiRoot->GetComponent<platform::CanvasScaler>()->Apply();
  auto* target = World().CreateObject("carousel")->AddComponent<Gain>();
  auto* fit = World().CreateObject("fit")->AddComponent<autoScreenSize>();
  auto* paged = Rect("paged", nullptr, {100, 100})->AddComponent<NestScrollControler>();
  fit->svcList = {target};
  fit->nscList = {paged};
  m_w.Frame();
  // The gain is the UI width over the default design width, 1215 / 1080 = 1.125. Both lists get
  // the same value.
  EXPECT_NEAR(fit->fitCout, 1.125f, 1e-6);
  EXPECT_NEAR(target->f, 1.125f, 1e-6);
  EXPECT_NEAR(paged->MoveMul, 1.125f, 1e-6);
}

TEST_F(LayeringTest, PagesTakeTheUiRootsWidthWhenAddedOrBuiltFromATemplate) {
  World().GetScreen().SetResolution(1215, 2160, true);
  uiRoot->GetComponent<platform::CanvasScaler>()->Apply();
  const float w = uiRoot->GetComponent<platform::RectTransform>()->SizeDelta().x;
  EXPECT_NEAR(w, 1215, 1e-3);
  SceneObject* content = Rect("content", nullptr, {10, 10});
  SceneObject* p1 = Rect("p1", content, {500, 300});
  SceneObject* p2 = Rect("p2", content, {600, 400});
  World().CreateObject("plain", content);  // no rectangle: left alone
  // Adding the component is enough to resize the pages. No frame runs before the checks, and each
  // page takes the new width but keeps its own height.
  auto* fit = content->AddComponent<autoPageSize>();
  EXPECT_FLOAT_EQ(fit->width, w);
  EXPECT_EQ(fit->uiRoot.Get(), uiRoot->GetComponent<platform::RectTransform>());
  EXPECT_EQ(p1->GetComponent<platform::RectTransform>()->SizeDelta(), (Vector2{w, 300}));
  EXPECT_EQ(p2->GetComponent<platform::RectTransform>()->SizeDelta(), (Vector2{w, 400}));

  // A template builds the page view and the pages after the fitter.
  InstallUiToolkit();
  // The fitter is listed on the parent, so it is created before the view it refers to and before
  // the page. The sizes are therefore checked after a frame.
  const auto t = nlohmann::json::parse(R"({"name": "Paged",
    "components": [{"type": "RectTransform"}, {"type": "autoPageSize", "pageView": {"$object": "View"}}],
    "children": [{"name": "View", "components": [{"type": "PageView"}]},
                 {"name": "Page", "components": [{"type": "RectTransform", "sizeDelta": [500, 300]}]}]})");
  std::string error;
  auto tmpl = platform::ObjectTemplate::FromJson(t, "Paged", nullptr, &error);
  ASSERT_TRUE(tmpl) << error;
  SceneObject* paged = tmpl->Instantiate(World(), uiRoot);
  m_w.Frame();
  auto* view = paged->FindChild("View")->GetComponent<PageView>();
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(view->width, w);
  EXPECT_EQ(paged->FindChild("Page")->GetComponent<platform::RectTransform>()->SizeDelta(),
            (Vector2{w, 300}));
}

// The component of T on the named child; a missing one ends the test.
template <class T>
T* Part(SceneObject* root, const char* name) {
  SceneObject* o = root->FindChild(name);
  T* c = o != nullptr ? o->GetComponent<T>() : nullptr;
  // ASSERT macros return from a void function only, so this helper throws. GoogleTest reports the
  // exception as a failure, and the callers can use the result without a null check.
  if (c == nullptr) throw std::runtime_error(std::string("no component on ") + name);
  return c;
}

TEST_F(LayeringTest, EveryWidgetOfTheFamilyBuildsFromATemplateWithItsFields) {
  InstallUiToolkit();
  // The values differ from the defaults where possible, so a field that was not read shows up.
  // References by "$object" name an object, and the field's type picks the component on it.
  const auto t =
      nlohmann::json::parse(R"({"name": "Widgets", "components": [{"type": "RectTransform"}],
   "children": [
    {"name": "Sort", "components": [{"type": "UISorting"}, {"type": "UISortingRoot", "sortingOrder": 7}]},
    {"name": "Order", "components": [{"type": "UISortingOrder", "orderPlus": 3, "createCanvas": true}]},
    {"name": "Effect", "components": [{"type": "UIEffectOrder", "orderPlus": 5}]},
    {"name": "Cover", "components": [{"type": "UICoverEffectOrder", "orderPlus": 5,
                                      "createCanvas": false}]},
    {"name": "Blur", "components": [{"type": "RapidBlurEffect", "IsCapture": false,
        "ShaderName": "Other", "DownSampleNum": 4, "BlurSpreadSize": 1.5, "BlurIterations": 2}]},
    {"name": "Back", "components": [{"type": "RectTransform"}, {"type": "RawImage"},
                                     {"type": "GenBlur", "color": [0.5, 0.25, 1, 1]}]},
    {"name": "Gain", "components": [{"type": "autoScreenSize", "orgWidthSize": 540,
                                     "nscList": [{"$object": "Paged"}]}]},
    {"name": "Paged", "components": [{"type": "RectTransform"}, {"type": "NestScrollControler"}]},
    {"name": "Input", "components": [{"type": "RectTransform"}, {"type": "InputField"},
                                      {"type": "CheckLimit", "input": {"$object": "Input"}}]},
    {"name": "Stencil", "components": [{"type": "StencilProperty", "stencilType": 2,
        "stencilComp": 3, "stencilOp": 2, "stencilRef": 1, "stencilWriteMask": 15,
        "stencilReadMask": 7}]},
    {"name": "Scroll", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "UVAnim", "textureName": "_MainTex", "startValue": [0.5, 0], "speed": [0, 2]}]},
    {"name": "Config", "components": [{"type": "TextConfig"}, {"type": "UI"},
                                      {"type": "UIToggleExtension"}]},
    {"name": "Heads", "components": [{"type": "HeadIconGenerator", "fScaleRate": 0.5,
                                      "strEffectNodeName": "fx", "minSize": [64, 32]}]},
    {"name": "Link", "components": [{"type": "RectTransform"}, {"type": "Text"},
                                     {"type": "TextHerf", "test": "abc", "color": "#FF0000FF"}]},
    {"name": "Flow", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "flowc", "power": 0.7, "speed": 2, "largeWidth": 0.01, "littleWidth": 0.001,
         "length": 0.3, "skewRadio": 0.4, "bScrollMask": false, "fMainAlpha": 0.5}]},
    {"name": "Mesh", "components": [{"type": "RectTransform"},
                                     {"type": "MeshImage", "scaleFactor": 3}]},
    {"name": "Tight", "components": [{"type": "RectTransform"},
        {"type": "TightImage", "img": {"$object": "Tight"}, "layEle": {"$object": "Tight"}},
        {"type": "Image"}, {"type": "LayoutElement", "preferredWidth": 90, "preferredHeight": 30}]},
    {"name": "Ring", "components": [{"type": "RectTransform"}, {"type": "RadialLayout",
        "fDistance": 50, "MinAngle": 0, "MaxAngle": 180, "StartAngle": 90}],
     "children": [{"name": "A", "components": [{"type": "RectTransform"}]},
                  {"name": "B", "components": [{"type": "RectTransform"}]}]},
    {"name": "Press", "components": [{"type": "RectTransform"},
        {"type": "ClickAnimation", "animType": 1, "targetValue": [0.9, 0.8, 1]}]},
    {"name": "Shot", "components": [{"type": "ScreenShot", "savePath": "Shots", "offsetTop": 10,
        "offsetBottom": 20, "offsetLeft": 30, "offsetRight": 40}]}]})");
  std::string error;
  auto tmpl = platform::ObjectTemplate::FromJson(t, "Widgets", nullptr, &error);
  ASSERT_TRUE(tmpl) << error;
  SceneObject* w = tmpl->Instantiate(World(), uiRoot);
  ASSERT_NE(w, nullptr);
  // A type name that was not registered would leave its component out and be reported on the
  // console, which gives a clearer failure than a missing part later.
  EXPECT_FALSE(console.Contains("no component type"));
  m_w.Frame();
  EXPECT_NE(Part<UISorting>(w, "Sort"), nullptr);
  EXPECT_EQ(Part<UISortingRoot>(w, "Sort")->sortingOrder, 7);
  EXPECT_EQ(Part<UISortingOrder>(w, "Order")->orderPlus, 3);
  EXPECT_TRUE(Part<UISortingOrder>(w, "Order")->createCanvas);
  // The template asks for 5, but the component enforces its own offset. The cover below likewise
  // overrides both the 5 and the canvas switched off.
  EXPECT_EQ(Part<UIEffectOrder>(w, "Effect")->orderPlus, 1) << "always 1";
  EXPECT_EQ(Part<UICoverEffectOrder>(w, "Cover")->orderPlus, 2) << "always 2, with a canvas";
  EXPECT_TRUE(Part<UICoverEffectOrder>(w, "Cover")->createCanvas);
  auto* blurFx = Part<RapidBlurEffect>(w, "Blur");
  EXPECT_FALSE(blurFx->IsCapture);
  EXPECT_EQ(blurFx->ShaderName, "Other");
  EXPECT_EQ(blurFx->DownSampleNum, 4);
  EXPECT_EQ(blurFx->BlurSpreadSize, 1.5f);
  EXPECT_EQ(blurFx->BlurIterations, 2);
  EXPECT_EQ(Part<GenBlur>(w, "Back")->color, (platform::Color{0.5f, 0.25f, 1, 1}));
  auto* gain = Part<autoScreenSize>(w, "Gain");
  EXPECT_EQ(gain->orgWidthSize, 540);
  ASSERT_EQ(gain->nscList.size(), 1u);
  // "Gain" stands before "Paged" in the template, so the reference must also work for an object
  // that is created later.
  EXPECT_EQ(gain->nscList[0].Get(), Part<NestScrollControler>(w, "Paged"));
  EXPECT_EQ(Part<CheckLimit>(w, "Input")->input.Get(), Part<platform::InputField>(w, "Input"));
  auto* stencil = Part<StencilProperty>(w, "Stencil");
  // The number 2 in the template selects the custom type, with which the authored values below are
  // kept instead of being replaced by a preset.
  EXPECT_EQ(stencil->stencilType, StencilProperty::StencilType::Custom);
  EXPECT_EQ(stencil->stencilComp, 3);
  EXPECT_EQ(stencil->stencilOp, 2);
  EXPECT_EQ(stencil->stencilRef, 1);
  EXPECT_EQ(stencil->stencilWriteMask, 15);
  EXPECT_EQ(stencil->stencilReadMask, 7);
  auto* uv = Part<UVAnim>(w, "Scroll");
  EXPECT_EQ(uv->textureName, "_MainTex");
  EXPECT_EQ(uv->startValue, (Vector2{0.5f, 0}));
  EXPECT_EQ(uv->speed, (Vector2{0, 2}));
  EXPECT_NE(Part<TextConfig>(w, "Config"), nullptr);
  EXPECT_NE(Part<UI>(w, "Config"), nullptr);
  EXPECT_NE(Part<UIToggleExtension>(w, "Config"), nullptr);
  auto* heads = Part<HeadIconGenerator>(w, "Heads");
  EXPECT_EQ(heads->fScaleRate, 0.5f);
  EXPECT_EQ(heads->strEffectNodeName, "fx");
  EXPECT_EQ(heads->minSize, (Vector2{64, 32}));
  auto* link = Part<TextHerf>(w, "Link");
  EXPECT_EQ(link->test, "abc");
  EXPECT_EQ(link->color, "#FF0000FF");
  auto* flow = Part<flowc>(w, "Flow");
  EXPECT_FLOAT_EQ(flow->power, 0.7f);
  EXPECT_FLOAT_EQ(flow->speed, 2);
  EXPECT_FLOAT_EQ(flow->largeWidth, 0.01f);
  EXPECT_FLOAT_EQ(flow->littleWidth, 0.001f);
  EXPECT_FLOAT_EQ(flow->length, 0.3f);
  EXPECT_FLOAT_EQ(flow->skewRadio, 0.4f);
  EXPECT_FLOAT_EQ(flow->fMainAlpha, 0.5f);
  ASSERT_TRUE(flow->originMat);
  EXPECT_EQ(flow->originMat->GetFloat("_StencilComp"), 8) << "the template's mask flag applied";
  EXPECT_EQ(flow->originMat->GetFloat("_OriginAlpha"), 0.5f);
  EXPECT_EQ(Part<MeshImage>(w, "Mesh")->scaleFactor, 3);
  // Its image and layout element come after it: the size recorded is the layout element's.
  auto* tight = Part<TightImage>(w, "Tight");
  // The 90x30 comes from the layout element. Without one, the transform's scale would have been
  // recorded.
  EXPECT_EQ(tight->_v3Origin, (Vector3{90, 30, 1}));
  auto tex = std::make_shared<platform::Texture2D>(64, 64);
  auto* tightImage = Part<platform::Image>(w, "Tight");
  tightImage->SetSprite(platform::Sprite::Create(tex, {0, 0, 40, 20}, {0.5f, 0.5f}));
  tightImage->SetStateSprite(platform::Sprite::Create(tex, {0, 0, 60, 40}, {0.5f, 0.5f}));
  // The shown sprite is min(60/40, 40/20) = 1.5 times the packed one, so the width becomes 90 /
  // 1.5 = 60. This proves that the parts built from the template are connected.
  EXPECT_FLOAT_EQ(Part<platform::LayoutElement>(w, "Tight")->preferredWidth, 60);
  // The ring places its children from the template's angles: 90 and 180 degrees.
  auto* ring = Part<RadialLayout>(w, "Ring");
  EXPECT_EQ(ring->fDistance, 50);
  EXPECT_EQ(ring->MaxAngle, 180);
  const Vector3 a = w->FindChild("Ring")->FindChild("A")->GetTransform().LocalPosition();
  const Vector3 b = w->FindChild("Ring")->FindChild("B")->GetTransform().LocalPosition();
  // The step is (180 - 0) / 2 = 90 degrees from a start of 90. At a distance of 50, A lies
  // straight up at (0, 50) and B to the left at (-50, 0).
  EXPECT_NEAR(a.x, 0, 1e-3);
  EXPECT_NEAR(a.y, 50, 1e-3);
  EXPECT_NEAR(b.x, -50, 1e-3);
  EXPECT_NEAR(b.y, 0, 1e-3);
  auto* press = Part<ClickAnimation>(w, "Press");
  EXPECT_EQ(press->animType, ClickAnimation::AnimType::SCALE);
  EXPECT_EQ(press->targetValue, (Vector3{0.9f, 0.8f, 1}));
  auto* shot = Part<ScreenShot>(w, "Shot");
  EXPECT_EQ(shot->savePath, "Shots");
  EXPECT_EQ(shot->offsetTop, 10);
  EXPECT_EQ(shot->offsetBottom, 20);
  EXPECT_EQ(shot->offsetLeft, 30);
  EXPECT_EQ(shot->offsetRight, 40);
}

}  // namespace
}  // namespace ui
