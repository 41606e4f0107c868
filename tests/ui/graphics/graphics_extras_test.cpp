// The custom UI graphics: hyperlinks in texts with their underline objects, the press animation,
// the toggle extension, the radial layout, the mesh image and the flow light.
#include <gtest/gtest.h>

#include "tests/app/AppWorld.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/env/UrlOpener.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/CanvasScaler.h"
#include "platform_api/ui/GraphicRaycaster.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/Text.h"
#include "ui/graphics/TextHerf.h"
#include "ui/graphics/UiExtras.h"

namespace ui {
namespace {

using platform::SceneObject;
using platform::Vector3;

class ExtrasTest : public ::testing::Test {
 protected:
  ExtrasTest() {
    root = World().CreateObject("UIRoot", m_w.Root());
    root->AddComponent<platform::GraphicRaycaster>();
    root->AddComponent<platform::CanvasScaler>()->referenceResolution = {1080, 2160};
  }
  platform::World& World() { return m_w.World(); }
  SceneObject* Rect(const char* name, platform::Vector2 size, SceneObject* parent = nullptr) {
    SceneObject* o = World().CreateObject(name, parent != nullptr ? parent : root);
    o->AddComponent<platform::RectTransform>()->SetSizeDelta(size);
    return o;
  }
  app::test::AppWorld m_w;
  testing_support::ConsoleCapture console;
  SceneObject* root = nullptr;
};

TEST_F(ExtrasTest, LinkMarkupShowsColouredLabelsAndRecordsEachLinkOnce) {
  SceneObject* o = Rect("label", {1000, 100});
  auto* text = o->AddComponent<platform::Text>();
  auto* herf = o->AddComponent<TextHerf>();
  const std::string link = "HERFSTARTour sitehttps://club.example/aHERFEND";
  herf->SetOrginText("Visit " + link + " and " + link + "\\nnow");
  EXPECT_EQ(text->GetText(),
            "Visit\u00A0<color=#92CFEBFF>our\u00A0site</color>\u00A0and\u00A0<color=#92CFEBFF>"
            "our\u00A0site</color>\nnow");
  ASSERT_EQ(herf->lstHerf.size(), 1u);
  EXPECT_EQ(herf->lstHerf[0].url, "https://club.example/a");
  EXPECT_EQ(herf->lstHerf[0].nIndexStart, 6);
  // Just after "</color>": 6 + the replacement's length.
  EXPECT_EQ(herf->lstHerf[0].nIndexEnd, 6 + 7 + 9 + 1 + 8 + 8);

  herf->SetOrginText("a HERFSTARTno linkHERFEND b");  // no "http": a plain label
  EXPECT_EQ(text->GetText(), "a\u00A0no\u00A0link\u00A0b");
  EXPECT_TRUE(herf->lstHerf.empty());
}

TEST_F(ExtrasTest, UnderlinesFollowEachLineOfALinkAndOpenOnlyWebAddresses) {
  auto tmpl = platform::ObjectTemplate::FromJson(
      nlohmann::json{
          {"name", "underline"},
          {"components", nlohmann::json::array({nlohmann::json{{"type", "RectTransform"}},
                                                nlohmann::json{{"type", "Image"}},
                                                nlohmann::json{{"type", "Button"}}})}},
      "underline");
  std::vector<std::string> opened;
  platform::UrlOpener::Of(World()).SetBackend([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  const struct {
    float width;
    std::string url;
    std::size_t lines;
    std::size_t opens;
  } cases[] = {
      {1000, "https://club.example/a", 1, 1},
      {90, "https://club.example/a", 2, 1},    // the label wraps onto a second line
      {1000, "httpx://club.example/a", 1, 0},  // refused
  };
  for (const auto& c : cases) {
    opened.clear();
    SceneObject* o = Rect("label", {c.width, 300});
    auto* text = o->AddComponent<platform::Text>();
    text->SetFontSize(30);
    auto* herf = o->AddComponent<TextHerf>();
    herf->objUnderLineTemplate = tmpl;
    herf->SetOrginText("HERFSTARTabcd efgh" + c.url + "HERFEND");
    text->GetMesh();
    m_w.Frame();
    ASSERT_EQ(o->ChildCount(), static_cast<int>(c.lines)) << c.width;
    for (int i = 0; i < o->ChildCount(); ++i) {
      auto* rt = o->GetChild(i)->GetComponent<platform::RectTransform>();
      EXPECT_GT(rt->SizeDelta().x, 0);
      EXPECT_EQ(rt->SizeDelta().y, 30);
    }
    if (c.lines == 2) {
      EXPECT_GT(o->GetChild(0)->GetComponent<platform::RectTransform>()->AnchoredPosition().y,
                o->GetChild(1)->GetComponent<platform::RectTransform>()->AnchoredPosition().y);
    }
    o->GetChild(0)->GetComponent<platform::Button>()->OnClick().Invoke();
    EXPECT_EQ(opened.size(), c.opens) << c.url;
    o->Destroy();
    m_w.Frame();
  }
}

TEST_F(ExtrasTest, PressAnimationToggleEventsAndRadialPlacement) {
  SceneObject* b = Rect("button", {10, 10});
  auto* click = b->AddComponent<ClickAnimation>();
  click->animType = ClickAnimation::AnimType::SCALE;
  click->targetValue = {0.9f, 0.9f, 1};
  m_w.Frame();
  platform::PointerEventData e;
  click->OnPointerDown(e);
  EXPECT_EQ(b->GetTransform().LocalScale(), (Vector3{0.9f, 0.9f, 1}));
  click->OnPointerUp(e);
  EXPECT_EQ(b->GetTransform().LocalScale(), (Vector3{1, 1, 1}));

  auto* toggle = b->AddComponent<UIToggleExtension>();
  std::string seen;
  toggle->OnToggleON.AddListener([&] { seen += "on "; });
  toggle->OnToggleOFF.AddListener([&] { seen += "off "; });
  toggle->OnValueChanged(true);
  toggle->OnValueChanged(false);
  EXPECT_EQ(seen, "on off ");
  EXPECT_TRUE(console.Has("OnValueChanged:True", platform::LogKind::Log));

  SceneObject* ring = Rect("ring", {300, 300});
  for (int i = 0; i < 4; ++i) Rect("child", {10, 10}, ring);
  auto* radial = ring->AddComponent<RadialLayout>();
  radial->fDistance = 100;
  radial->MaxAngle = 360;
  radial->CalculateRadial();
  const Vector3 expected[] = {{100, 0, 0}, {0, 100, 0}, {-100, 0, 0}, {0, -100, 0}};
  for (int i = 0; i < 4; ++i) {
    const Vector3 p = ring->GetChild(i)->GetTransform().LocalPosition();
    EXPECT_NEAR(p.x, expected[i].x, 1e-3) << i;
    EXPECT_NEAR(p.y, expected[i].y, 1e-3) << i;
  }
  EXPECT_NEAR(RadialLayout::calcPos({0, 0}, {1, 0}), 180, 1e-4);
}

TEST_F(ExtrasTest, MeshImagesScaleReverseAndFillMissingColoursAndUvs) {
  auto mesh = std::make_shared<platform::Mesh>();
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  mesh->uv = {{0, 0}, {1, 0}};
  mesh->triangles = {0, 1, 2, 2, 1, 3};
  auto* img = Rect("mesh", {10, 10})->AddComponent<MeshImage>();
  img->mesh = mesh;
  img->scaleFactor = 2;
  img->SetColor(platform::Color::Red());  // not applied
  img->SetVerticesDirty();
  const platform::UiMesh& m = img->GetMesh();
  ASSERT_EQ(m.vertices.size(), 4u);
  EXPECT_EQ(m.vertices[3].position, (Vector3{2, 2, 0}));
  EXPECT_EQ(m.vertices[0].color, platform::Color::White());
  EXPECT_EQ(m.vertices[3].uv, (platform::Vector2{1, 1}));
  EXPECT_EQ(m.indices, (std::vector<int>{3, 1, 2, 2, 1, 0}));
}

TEST_F(ExtrasTest, FlowLightSweepsForItsTimeEveryThreeSecondsAndClipsToMasks) {
  SceneObject* o = Rect("flow", {10, 10});
  auto* img = o->AddComponent<platform::Image>();
  img->SetMaterial(std::make_shared<platform::Material>("UI/Flowlight", nlohmann::json::object()));
  auto* f = o->AddComponent<flowc>();
  f->speed = 2;
  EXPECT_EQ(img->GetMaterial(), f->originMat);
  EXPECT_EQ(f->originMat->Shader(), "UI/Flowlight");
  EXPECT_EQ(f->originMat->GetFloat("_StencilComp"), 4);
  float peak = 0;
  for (int i = 0; i < 30; ++i) {
    m_w.Frame();
    peak = std::max(peak, f->originMat->GetFloat("_MoveTime"));
  }
  EXPECT_NEAR(peak, 0.5f, 1.0f / 30 + 1e-4);  // one sweep of 1 / speed seconds
  EXPECT_EQ(f->originMat->GetFloat("_MoveTime"), f->moveTime);
  f->skewRadio = 3;
  f->length = -1;
  f->SetShader();
  EXPECT_EQ(f->originMat->GetFloat("_SkewRadio"), 1);
  EXPECT_EQ(f->originMat->GetFloat("_Lengthlitandlar"), 0);
  f->SetEnabled(false);
  EXPECT_EQ(f->originMat->GetFloat("_MoveTime"), 0);

  SceneObject* free = Rect("free", {10, 10});
  free->AddComponent<platform::Image>();
  auto* unclipped = free->AddComponent<flowc>();
  unclipped->bScrollMask = false;
  unclipped->SetShader();
  EXPECT_EQ(unclipped->originMat->GetFloat("_StencilComp"), 8);
  EXPECT_EQ(unclipped->originMat->GetFloat("_Stencil"), 0);
}

}  // namespace
}  // namespace ui
