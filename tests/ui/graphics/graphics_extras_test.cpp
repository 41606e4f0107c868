// The custom UI graphics: hyperlinks in texts with their underline objects, the press animation,
// the toggle extension, the radial layout and its drag rotation, the mesh image, the tight image
// and the flow light.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/app/AppWorld.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/env/UrlOpener.h"
#include "platform_api/assets/Sprite.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/CanvasScaler.h"
#include "platform_api/ui/GraphicRaycaster.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/Layout.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/Text.h"
#include "ui/graphics/TextHerf.h"
#include "ui/graphics/UiExtras.h"

namespace ui {
namespace {

using platform::SceneObject;
using platform::Vector3;

// GoogleTest builds a fresh fixture for each test, so the objects that one test puts under the
// root are gone before the next one starts. Tests may therefore reuse names such as "label" or
// "ring".
class ExtrasTest : public ::testing::Test {
 protected:
  ExtrasTest() {
    root = World().CreateObject("UIRoot", m_w.Root());
    root->AddComponent<platform::GraphicRaycaster>();
    root->AddComponent<platform::CanvasScaler>()->referenceResolution = {1080, 2160};
  }
  platform::World& World() { return m_w.World(); }
  // The RectTransform is added first, so components that a test adds afterwards find the rectangle
  // and its size in place. Without a parent the object goes under the shared root.
  SceneObject* Rect(const char* name, platform::Vector2 size, SceneObject* parent = nullptr) {
    SceneObject* o = World().CreateObject(name, parent != nullptr ? parent : root);
    o->AddComponent<platform::RectTransform>()->SetSizeDelta(size);
    return o;
  }
  app::test::AppWorld m_w;
  // Declared after the world, so it is destroyed before it. It collects the log lines that some
  // tests check beside the visible result.
  testing_support::ConsoleCapture console;
  SceneObject* root = nullptr;
};

TEST_F(ExtrasTest, LinkMarkupShowsColouredLabelsAndRecordsEachLinkOnce) {
  SceneObject* o = Rect("label", {1000, 100});
  auto* text = o->AddComponent<platform::Text>();
  auto* herf = o->AddComponent<TextHerf>();
  // The address follows the label with no separator, so the label ends where "http" begins: "our
  // site" is shown and the rest is the URL.
  const std::string link = "HERFSTARTour sitehttps://club.example/aHERFEND";
  // The doubled backslash puts two characters, a backslash and an n, into the input. The expected
  // text has a real line break there, and its spaces have become no-break spaces.
  herf->SetOrginText("Visit " + link + " and " + link + "\\nnow");
  EXPECT_EQ(text->GetText(),
            "Visit\u00A0<color=#92CFEBFF>our\u00A0site</color>\u00A0and\u00A0<color=#92CFEBFF>"
            "our\u00A0site</color>\nnow");
  // The same link stands twice in the text, and both places are coloured, but an equal link adds
  // no second record. This is an ASSERT because the next lines index the list.
  ASSERT_EQ(herf->lstHerf.size(), 1u);
  EXPECT_EQ(herf->lstHerf[0].url, "https://club.example/a");
  // Positions count characters, not UTF-8 bytes: "Visit" is 5 and the no-break space 1, which
  // gives 6, although that space takes two bytes.
  EXPECT_EQ(herf->lstHerf[0].nIndexStart, 6);
  // Just after "</color>": 6 + the replacement's length.
  EXPECT_EQ(herf->lstHerf[0].nIndexEnd, 6 + 7 + 9 + 1 + 8 + 8);

  // Setting a second text on the same component also shows that the records of the first one are
  // dropped rather than kept beside the new text.
  herf->SetOrginText("a HERFSTARTno linkHERFEND b");  // no "http": a plain label
  EXPECT_EQ(text->GetText(), "a\u00A0no\u00A0link\u00A0b");
  EXPECT_TRUE(herf->lstHerf.empty());
}

TEST_F(ExtrasTest, UnderlinesFollowEachLineOfALinkAndOpenOnlyWebAddresses) {
  // The smallest template the checks below can work with: a rectangle to measure and a button to
  // click on each underline.
  auto tmpl = platform::ObjectTemplate::FromJson(
      nlohmann::json{
          {"name", "underline"},
          {"components", nlohmann::json::array({nlohmann::json{{"type", "RectTransform"}},
                                                nlohmann::json{{"type", "Image"}},
                                                nlohmann::json{{"type", "Button"}}})}},
      "underline");
  std::vector<std::string> opened;
  // The backend replaces a real browser and reports success, so the test can count which addresses
  // get as far as being opened.
  platform::UrlOpener::Of(World()).SetBackend([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  // Each row gives the label's width, the address, the number of underline objects expected and
  // the number of addresses that one click opens.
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
    // The list is shared by all rows, so it is emptied for each one. Otherwise the second row
    // would count the first row's address as well.
    opened.clear();
    SceneObject* o = Rect("label", {c.width, 300});
    auto* text = o->AddComponent<platform::Text>();
    text->SetFontSize(30);
    auto* herf = o->AddComponent<TextHerf>();
    herf->objUnderLineTemplate = tmpl;
    herf->SetOrginText("HERFSTARTabcd efgh" + c.url + "HERFEND");
    // The wrapping of the label decides how many underlines there are, so the mesh is built and a
    // frame run before the children are counted.
    text->GetMesh();
    m_w.Frame();
    ASSERT_EQ(o->ChildCount(), static_cast<int>(c.lines)) << c.width;
    for (int i = 0; i < o->ChildCount(); ++i) {
      auto* rt = o->GetChild(i)->GetComponent<platform::RectTransform>();
      EXPECT_GT(rt->SizeDelta().x, 0);
      // The underline's rectangle is as high as the font size set above, 30, while its width
      // depends on the text of its line.
      EXPECT_EQ(rt->SizeDelta().y, 30);
    }
    // The y axis points up, so the underline of the first line must have the larger y. This fixes
    // the order of the children as top to bottom.
    if (c.lines == 2) {
      EXPECT_GT(o->GetChild(0)->GetComponent<platform::RectTransform>()->AnchoredPosition().y,
                o->GetChild(1)->GetComponent<platform::RectTransform>()->AnchoredPosition().y);
    }
    // The click event is invoked directly, without a pointer or a raycast. When a link wraps, its
    // first underline alone must open the whole address.
    o->GetChild(0)->GetComponent<platform::Button>()->OnClick().Invoke();
    EXPECT_EQ(opened.size(), c.opens) << c.url;
    // Destruction takes effect at the end of the frame, so one more frame removes this label
    // before the next row builds its own.
    o->Destroy();
    m_w.Frame();
  }
}

TEST_F(ExtrasTest, PressAnimationToggleEventsAndRadialPlacement) {
  SceneObject* b = Rect("button", {10, 10});
  auto* click = b->AddComponent<ClickAnimation>();
  click->animType = ClickAnimation::AnimType::SCALE;
  click->targetValue = {0.9f, 0.9f, 1};
  // The frame lets the new component start at the object's normal scale of 1, the value that the
  // release has to bring back.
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
  // The handler is called directly with both values. True must reach only the ON listeners and
  // false only the OFF listeners, which the order in the string shows.
  toggle->OnValueChanged(true);
  toggle->OnValueChanged(false);
  EXPECT_EQ(seen, "on off ");
  EXPECT_TRUE(console.Has("OnValueChanged:True", platform::LogKind::Log));

  SceneObject* ring = Rect("ring", {300, 300});
  for (int i = 0; i < 4; ++i) Rect("child", {10, 10}, ring);
  auto* radial = ring->AddComponent<RadialLayout>();
  radial->fDistance = 100;
  radial->MaxAngle = 360;
  // The fields were set after the component was added, so the placement is asked for explicitly.
  // The step is the angle range over the number of children, 360 / 4 = 90 degrees, so the last
  // child does not land on the first.
  radial->CalculateRadial();
  const Vector3 expected[] = {{100, 0, 0}, {0, 100, 0}, {-100, 0, 0}, {0, -100, 0}};
  for (int i = 0; i < 4; ++i) {
    const Vector3 p = ring->GetChild(i)->GetTransform().LocalPosition();
    // Sine and cosine of 90 degrees are not exact in float, so the zeros are compared with a
    // tolerance.
    EXPECT_NEAR(p.x, expected[i].x, 1e-3) << i;
    EXPECT_NEAR(p.y, expected[i].y, 1e-3) << i;
  }
  // The angle is that of the first point seen from the second: (0,0) - (1,0) = (-1,0), which
  // points left, at 180 degrees.
  EXPECT_NEAR(RadialLayout::calcPos({0, 0}, {1, 0}), 180, 1e-4);
}

TEST_F(ExtrasTest, MeshImagesScaleReverseAndFillMissingColoursAndUvs) {
  auto mesh = std::make_shared<platform::Mesh>();
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  // Only two of the four vertices have a uv and none has a colour, so the graphic has to fill in
  // the rest.
  mesh->uv = {{0, 0}, {1, 0}};
  mesh->triangles = {0, 1, 2, 2, 1, 3};
  auto* img = Rect("mesh", {10, 10})->AddComponent<MeshImage>();
  img->mesh = mesh;
  img->scaleFactor = 2;
  img->SetColor(platform::Color::Red());  // not applied
  // The mesh and the factor are plain fields, so the graphic is marked dirty by hand to have its
  // vertices rebuilt from them.
  img->SetVerticesDirty();
  const platform::UiMesh& m = img->GetMesh();
  ASSERT_EQ(m.vertices.size(), 4u);
  EXPECT_EQ(m.vertices[3].position, (Vector3{2, 2, 0}));
  EXPECT_EQ(m.vertices[0].color, platform::Color::White());
  EXPECT_EQ(m.vertices[3].uv, (platform::Vector2{1, 1}));
  // The whole index list is turned round, from 0 1 2 2 1 3 to 3 1 2 2 1 0. This keeps the same
  // triangles but flips the winding of each.
  EXPECT_EQ(m.indices, (std::vector<int>{3, 1, 2, 2, 1, 0}));
}

TEST_F(ExtrasTest, FlowLightSweepsForItsTimeEveryThreeSecondsAndClipsToMasks) {
  SceneObject* o = Rect("flow", {10, 10});
  auto* img = o->AddComponent<platform::Image>();
  // The material is set before the effect is added, and the effect must keep working on that same
  // object, as the next checks show.
  img->SetMaterial(std::make_shared<platform::Material>("UI/Flowlight", nlohmann::json::object()));
  auto* f = o->AddComponent<flowc>();
  f->speed = 2;
  EXPECT_EQ(img->GetMaterial(), f->originMat);
  EXPECT_EQ(f->originMat->Shader(), "UI/Flowlight");
  EXPECT_EQ(f->originMat->GetFloat("_StencilComp"), 4);
  float peak = 0;
  // A frame lasts 1/30 s, so 30 frames make one second, long enough for a whole sweep of 1 / 2 =
  // 0.5 s.
  for (int i = 0; i < 30; ++i) {
    m_w.Frame();
    peak = std::max(peak, f->originMat->GetFloat("_MoveTime"));
  }
  // The value is sampled once a frame, so its peak may miss the end of the sweep by up to one
  // frame step.
  EXPECT_NEAR(peak, 0.5f, 1.0f / 30 + 1e-4);  // one sweep of 1 / speed seconds
  EXPECT_EQ(f->originMat->GetFloat("_MoveTime"), f->moveTime);
  f->skewRadio = 3;
  f->length = -1;
  // Changed fields reach the material through this call, which limits them to the range 0 to 1: 3
  // becomes 1 and -1 becomes 0.
  f->SetShader();
  EXPECT_EQ(f->originMat->GetFloat("_SkewRadio"), 1);
  EXPECT_EQ(f->originMat->GetFloat("_Lengthlitandlar"), 0);
  // Switching the effect off puts the sweep back to its start, so no light stays halfway across
  // the image.
  f->SetEnabled(false);
  EXPECT_EQ(f->originMat->GetFloat("_MoveTime"), 0);

  SceneObject* free = Rect("free", {10, 10});
  free->AddComponent<platform::Image>();
  auto* unclipped = free->AddComponent<flowc>();
  unclipped->bScrollMask = false;
  // The mask flag was changed after the component had been added, so the stencil values have to be
  // written again.
  unclipped->SetShader();
  EXPECT_EQ(unclipped->originMat->GetFloat("_StencilComp"), 8);
  EXPECT_EQ(unclipped->originMat->GetFloat("_Stencil"), 0);
}

TEST_F(ExtrasTest, TightImagesFitWhenTheSpriteChangesThroughScaleOrLayoutElement) {
  auto tex = std::make_shared<platform::Texture2D>(64, 64);
  // Only the sizes matter here: 40x20 is the packed sprite, while 60x40 and 40x60 are shown in its
  // place later.
  auto small = platform::Sprite::Create(tex, {0, 0, 40, 20}, {0.5f, 0.5f});
  auto big = platform::Sprite::Create(tex, {0, 0, 60, 40}, {0.5f, 0.5f});
  auto tall = platform::Sprite::Create(tex, {0, 0, 40, 60}, {0.5f, 0.5f});

  // Without a layout element: the scale becomes f = min over both axes of shown / packed.
  SceneObject* s = Rect("scaled", {40, 20});
  s->GetTransform().SetLocalScale({2, 2, 1});
  auto* img = s->AddComponent<platform::Image>();
  auto* tight = s->AddComponent<TightImage>();
  tight->img = img;
  // Binding comes after the image is assigned and records the scale of that moment, here (2, 2,
  // 1).
  tight->Bind();
  EXPECT_EQ(tight->_v3Origin, (Vector3{2, 2, 1}));
  img->SetSprite(small);
  EXPECT_EQ(s->GetTransform().LocalScale(), (Vector3{1, 1, 1})) << "the sprite's change fits";
  struct Case {
    std::shared_ptr<platform::Sprite> shown;
    float f;
  };
  // Against the packed 40x20 sprite, 60x40 gives min(1.5, 2) = 1.5 and 40x60 gives min(1, 3) = 1.
  // Without a state sprite the packed one is shown, so f is 1.
  for (const Case& c : {Case{big, 1.5f}, Case{tall, 1.0f}, Case{nullptr, 1.0f}}) {
    img->SetStateSprite(c.shown);
    const Vector3 k = s->GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(k.x, c.f);
    EXPECT_FLOAT_EQ(k.z, c.f);
  }
  // The scale is first brought to 1.5, so that the next check can tell "left alone" from "set back
  // to 1".
  img->SetStateSprite(big);
  img->SetSprite(nullptr);  // no sprite: left as it was
  EXPECT_FLOAT_EQ(s->GetTransform().LocalScale().x, 1.5f);

  // With one: its preferred size is the recorded one over f.
  SceneObject* l = Rect("laid", {40, 20});
  auto* limg = l->AddComponent<platform::Image>();
  auto* le = l->AddComponent<platform::LayoutElement>();
  le->preferredWidth = 90;
  le->preferredHeight = 30;
  auto* ltight = l->AddComponent<TightImage>();
  ltight->img = limg;
  ltight->layEle = le;
  ltight->Bind();
  limg->SetSprite(small);
  limg->SetStateSprite(big);
  // f is again min(60/40, 40/20) = 1.5, so the recorded 90x30 becomes 60x20. The transform's scale
  // is not touched in this mode.
  EXPECT_FLOAT_EQ(le->preferredWidth, 60);
  EXPECT_FLOAT_EQ(le->preferredHeight, 20);
  EXPECT_EQ(l->GetTransform().LocalScale(), (Vector3{1, 1, 1}));

  // No image: nothing, ever.
  SceneObject* n = Rect("none", {10, 10});
  n->GetTransform().SetLocalScale({3, 3, 3});
  n->AddComponent<TightImage>()->Fit();
  EXPECT_EQ(n->GetTransform().LocalScale(), (Vector3{3, 3, 3}));
}

TEST_F(ExtrasTest, DraggingARadialLayoutTurnsItByThePointersTurnAndKeepsItsChildrenUpright) {
  SceneObject* ring = Rect("ring", {300, 300});
  // The ring sits in the middle of the 1080x2160 reference area, and the pointer positions below
  // are pixels around that point.
  ring->GetTransform().SetPosition({540, 1080, 0});
  for (int i = 0; i < 4; ++i) Rect("child", {10, 10}, ring);
  auto* radial = ring->AddComponent<RadialLayout>();
  radial->fDistance = 100;
  radial->MaxAngle = 360;
  radial->CalculateRadial();
  // Angles about z in degrees; the press camera is none (an overlay canvas: world is pixels).
  auto zAngle = [](const platform::Quaternion& q) {
    // Turning the x axis and measuring where it points gives the angle between -180 and 180
    // degrees, enough for the turns of 45 used here.
    const Vector3 r = q * Vector3{1, 0, 0};
    return std::atan2(r.y, r.x) * 180.0f / 3.14159265f;
  };
  struct Case {
    platform::Vector2 position, delta;
    float turn;  // degrees the layout turns by
  };
  // In the first row the pointer is 100 pixels from the centre and moves 100 across that
  // direction, so the angle is atan(100/100) = 45 degrees.
  const Case cases[] = {
      {{640, 1080}, {0, 100}, 45},   // right of the centre, moving up: anticlockwise
      {{540, 1180}, {100, 0}, -45},  // above it, moving right: clockwise
      {{640, 1080}, {100, 0}, 0},    // straight out: no turn
      {{540, 1080}, {10, 10}, 0},    // on the centre: no direction, no turn
      {{440, 1080}, {0, 0}, 0},      // no movement
  };
  for (const Case& c : cases) {
    // A drag adds to the current rotation, so the ring and its children are set back for each row.
    // Otherwise the turns would add up.
    ring->GetTransform().SetRotation(platform::Quaternion::Identity());
    for (int i = 0; i < 4; ++i)
      ring->GetChild(i)->GetTransform().SetLocalRotation(platform::Quaternion::Identity());
    platform::PointerEventData e;
    e.position = c.position;
    e.delta = c.delta;
    radial->OnBeginDrag(e);
    radial->OnDrag(e);
    radial->OnEndDrag(e);
    const std::string what = std::to_string(c.position.x) + "," + std::to_string(c.position.y);
    EXPECT_NEAR(zAngle(ring->GetTransform().Rotation()), c.turn, 1e-3) << what;
    for (int i = 0; i < 4; ++i) {
      const platform::Quaternion w = ring->GetChild(i)->GetTransform().Rotation();
      // This is the world rotation, so each child must have been turned back by as much as the
      // ring turned forward.
      EXPECT_NEAR(zAngle(w), 0, 1e-3) << what << " child " << i << " stays upright";
      // A quaternion whose x and y parts are zero turns about z alone. The angle above could not
      // show a tilt on its own.
      EXPECT_NEAR(w.x * w.x + w.y * w.y, 0, 1e-9) << "turns only about z";
    }
    // The first child (at 0 degrees) has moved on the circle by the turn.
    const Vector3 d =
        ring->GetChild(0)->GetTransform().Position() - ring->GetTransform().Position();
    EXPECT_NEAR(std::atan2(d.y, d.x) * 180.0f / 3.14159265f, c.turn, 1e-2) << what;
  }
  EXPECT_TRUE(console.Has("OnBeginDrag======640,1080", platform::LogKind::Log));
  EXPECT_TRUE(console.Has("OnDrag======540,1180", platform::LogKind::Log));
  EXPECT_TRUE(console.Has("OnEndDrag======440,1080", platform::LogKind::Log));
  // In the last row the pointer is at (440, 1080), 100 pixels left of the centre, which is the
  // direction of 180 degrees.
  EXPECT_TRUE(console.Has("calcPos======180", platform::LogKind::Log)) << "from where it began";
}

}  // namespace
}  // namespace ui
