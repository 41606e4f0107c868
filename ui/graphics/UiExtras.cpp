/*
 * Implements a set of UI components that work independently of each other. Most react to platform
 * callbacks: pointer events, layout passes, mesh building or a material change. Two of them keep
 * state that depends on call order: TightImage must record the original size before its first fit,
 * and flowc must build its own material before its routine can animate it. The clone methods copy
 * authored values and leave running state to be set up on the new object.
 */
#include "ui/graphics/UiExtras.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/log/AppLog.h"
#include "platform_api/routine/Routine.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/Transform.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/RectTransformUtility.h"

namespace ui {
namespace {

// Radians per degree: multiply to get radians, divide to get degrees.
constexpr float kDeg = 3.14159265358979323846f / 180.0f;

std::string Num(float f) {
  std::ostringstream s;
  // Default stream formatting keeps six significant digits, so 123.456789 is logged as 123.457.
  s << f;
  return s.str();
}

}  // namespace

// ---------------------------------------------------------------- ClickAnimation

void ClickAnimation::OnStart() {
  // Read once at the start, so a release returns the element to this value even if something else
  // moved or scaled it since.
  oldValue = animType == AnimType::LOCALPOSITION ? GetTransform().LocalPosition()
                                                 : GetTransform().LocalScale();
}

void ClickAnimation::Set(platform::Vector3 v) {
  if (animType == AnimType::LOCALPOSITION) {
    GetTransform().SetLocalPosition(v);
  } else {
    GetTransform().SetLocalScale(v);
  }
}

platform::Component* ClickAnimation::CloneInto(platform::SceneObject& kTarget,
                                               const platform::CloneMap&) const {
  auto* c = CloneAs<ClickAnimation>(kTarget);
  // The oldValue is not copied; the clone reads its own when it starts.
  c->animType = animType;
  c->targetValue = targetValue;
  return c;
}

// ---------------------------------------------------------------- UIToggleExtension

void UIToggleExtension::OnValueChanged(bool isOn) {
  app::applog::Info(std::string("OnValueChanged:") + (isOn ? "True" : "False"));
  (isOn ? OnToggleON : OnToggleOFF).Invoke();
}

platform::Component* UIToggleExtension::CloneInto(platform::SceneObject& kTarget,
                                                  const platform::CloneMap&) const {
  auto* c = CloneAs<UIToggleExtension>(kTarget);
  c->OnToggleON = OnToggleON;
  c->OnToggleOFF = OnToggleOFF;
  return c;
}

// ---------------------------------------------------------------- RadialLayout

void RadialLayout::OnEnable() {
  LayoutGroup::OnEnable();
  CalculateRadial();
}

void RadialLayout::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalculateRadial();
}

void RadialLayout::CalculateLayoutInputVertical() { CalculateRadial(); }

void RadialLayout::CalculateRadial() {
  platform::SceneObject& o = GetObject();
  const int n = o.ChildCount();
  if (n == 0) return;
  // Divides by n and not n - 1, so that on a full circle the last child does not land on the
  // first: 0 to 360 with four children gives 0, 90, 180 and 270 degrees from StartAngle. MinAngle
  // and MaxAngle count only through their difference.
  const float step = (MaxAngle - MinAngle) / static_cast<float>(n);
  float angle = StartAngle;
  // The angle advances in the loop header, so a child skipped for lack of a RectTransform still
  // uses up its place.
  for (int i = 0; i < n; ++i, angle += step) {
    platform::SceneObject* child = o.GetChild(i);
    auto* rt = child->GetComponent<platform::RectTransform>();
    if (rt == nullptr) continue;
    // Centred anchors and pivot make the position below put the child's middle on the circle.
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    const float a = angle * kDeg;
    child->GetTransform().SetLocalPosition(
        {std::cos(a) * fDistance, std::sin(a) * fDistance, 0.0f});
  }
}

void RadialLayout::StartLerp(float angle) {
  app::applog::Info("angle======" + Num(angle));
  // The argument is a fraction of a full turn and adds up over calls: 0.25 twice gives a
  // StartAngle of 180. The children move at the next CalculateRadial, which is not called here.
  m_curAngle += angle * 360.0f;
  StartAngle = m_curAngle;
}

float RadialLayout::GetAngleFromMousePoint() {
  const platform::Vector3 m = GetWorld().GetInput().MousePosition();
  auto* rt = GetObject().GetComponent<platform::RectTransform>();
  // Without a RectTransform the last stored m_localPos is used. The drag handlers keep a screen
  // position in the same field, so a call during a drag changes what OnEndDrag logs.
  if (rt != nullptr) {
    platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *rt, {m.x, m.y}, m_eventCamera.Get(), m_localPos);
  }
  // Maps the angle to 0 to 1, with y negated so that it grows clockwise: a point straight above
  // gives (-90 + 180) / 360 = 0.25, one to the right 0.5.
  return (std::atan2(-m_localPos.y, m_localPos.x) / kDeg + 180.0f) / 360.0f;
}

float RadialLayout::calcPos(platform::Vector2 p1, platform::Vector2 p2) {
  // The added 180 degrees turn the direction round, so the result is the direction from p2 to p1
  // in the range 0 to 360. OnEndDrag passes the end point first, and a drag straight up logs 90.
  return std::atan2(p2.y - p1.y, p2.x - p1.x) / kDeg + 180.0f;
}

void RadialLayout::SetDraggedRotation(platform::PointerEventData& e) {
  const platform::Camera* cam = e.pressEventCamera.Get();
  const platform::Vector3 centre = GetTransform().Position();
  // Without an event camera the world position is taken as screen coordinates.
  const platform::Vector3 c3 = cam != nullptr ? cam->WorldToScreenPoint(centre) : centre;
  const platform::Vector2 c{c3.x, c3.y};
  const platform::Vector2 a{c.x - e.position.x, c.y - e.position.y};
  // Both vectors run from pointer to centre, b with the pointer moved on by delta. With the
  // pointer 100 right of the centre and delta (0, 10), a is (-100, 0) and b is (-100, -10), a turn
  // of about 5.7 degrees counterclockwise.
  const platform::Vector2 b{a.x - e.delta.x, a.y - e.delta.y};
  const platform::Quaternion turn =
      platform::Quaternion::FromToRotation({a.x, a.y, 0}, {b.x, b.y, 0});
  GetTransform().SetRotation(GetTransform().Rotation() * turn);
  const platform::Quaternion back =
      platform::Quaternion::FromToRotation({b.x, b.y, 0}, {a.x, a.y, 0});
  platform::SceneObject& o = GetObject();
  // Each child is turned back by the same angle, which cancels the rotation inherited from the
  // layout and leaves just its movement round the circle.
  for (int i = 0; i < o.ChildCount(); ++i) {
    platform::Transform& t = o.GetChild(i)->GetTransform();
    t.SetRotation(t.Rotation() * back);
  }
}

void RadialLayout::OnBeginDrag(platform::PointerEventData& data) {
  app::applog::Info("OnBeginDrag======" + Num(data.position.x) + "," + Num(data.position.y));
  // Start point of the drag in screen coordinates, needed by OnEndDrag.
  m_localPos = data.position;
}

void RadialLayout::OnDrag(platform::PointerEventData& data) {
  app::applog::Info("OnDrag======" + Num(data.position.x) + "," + Num(data.position.y));
  SetDraggedRotation(data);
}

void RadialLayout::OnEndDrag(platform::PointerEventData& data) {
  app::applog::Info("OnEndDrag======" + Num(data.position.x) + "," + Num(data.position.y));
  app::applog::Info("calcPos======" + Num(calcPos(data.position, m_localPos)));
}

platform::Component* RadialLayout::CloneInto(platform::SceneObject& kTarget,
                                             const platform::CloneMap&) const {
  auto* c = CloneAs<RadialLayout>(kTarget);
  CopyLayoutGroupTo(*c);
  c->fDistance = fDistance;
  c->MinAngle = MinAngle;
  c->MaxAngle = MaxAngle;
  c->StartAngle = StartAngle;
  return c;
}

// ---------------------------------------------------------------- MeshImage

void MeshImage::OnPopulateMesh(platform::UiMesh& out) {
  // Cleared before the check, so without a mesh asset nothing is drawn.
  out.Clear();
  if (!mesh) return;
  const std::size_t n = mesh->vertices.size();
  const bool colours = mesh->colors.size() >= n;
  const float s = static_cast<float>(scaleFactor);
  for (std::size_t i = 0; i < n; ++i) {
    const platform::Vector3 p = mesh->vertices[i];
    platform::Color c = colours ? mesh->colors[i] : platform::Color::White();
    // 8 bits per channel.
    auto q = [](float f) { return std::round(std::clamp(f, 0.0f, 1.0f) * 255.0f) / 255.0f; };
    c = {q(c.r), q(c.g), q(c.b), q(c.a)};
    const platform::Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : platform::Vector2{1, 1};
    out.vertices.push_back({{p.x * s, p.y * s, p.z * s}, c, uv});
  }
  const std::vector<int>& t = mesh->triangles;
  // The test comes before the decrement, so the unsigned counter ends properly at zero and an
  // empty list is skipped. Indices left over after the last full triple are ignored.
  for (std::size_t k = t.size() / 3; k-- > 0;) {
    const int a = t[k * 3], b = t[k * 3 + 1], c = t[k * 3 + 2];
    // A triangle with an index outside the vertex list is dropped whole.
    if (a < 0 || b < 0 || c < 0 || static_cast<std::size_t>(std::max({a, b, c})) >= n) continue;
    // Indices {0, 1, 2, 2, 1, 3} come out as (3, 1, 2) and then (2, 1, 0).
    out.AddTriangle(c, b, a);
  }
}

platform::Component* MeshImage::CloneInto(platform::SceneObject& kTarget,
                                          const platform::CloneMap&) const {
  auto* c = CloneAs<MeshImage>(kTarget);
  CopyGraphicTo(*c);
  c->SetTexture(GetTexture());
  c->SetUvRect(UvRect());
  // The mesh asset is shared with the clone, not duplicated.
  c->mesh = mesh;
  c->scaleFactor = scaleFactor;
  return c;
}

// ---------------------------------------------------------------- TightImage

void TightImage::Bind() {
  platform::Image* image = img.Get();
  // May be called repeatedly: until the image exists nothing happens and a later call tries again,
  // and after binding the flag prevents a second listener and a second reading of the original,
  // which by then could be a fitted value.
  if (image == nullptr || m_bBound) return;
  if (layEle.IsSet() && layEle.Get() == nullptr) return;  // its object has none yet
  m_bBound = true;
  if (platform::LayoutElement* le = layEle.Get()) {
    // Holds the preferred size when there is a layout element, otherwise the local scale.
    _v3Origin = {le->preferredWidth, le->preferredHeight, 1};
  } else {
    _v3Origin = image->GetTransform().LocalScale();
  }
  // The listener goes through a reference, so a dirty event after this component is gone does
  // nothing.
  platform::Ref<TightImage> self(this);
  image->OnMaterialDirty().AddListener([self] {
    if (TightImage* t = self.Get()) t->Fit();
  });
}

void TightImage::Fit() {
  platform::Image* image = img.Get();
  if (image == nullptr || !image->GetSprite()) return;
  const platform::Rect packed = image->GetSprite()->GetRect();
  if (packed.width <= 0 || packed.height <= 0) return;
  // The smaller ratio decides. A packed size of 50 x 40 with a preferred size of 100 x 80 gives 2;
  // a layout element recorded at 200 x 160 then becomes 100 x 80, while without one the scale is
  // set to 2.
  const float f =
      std::min(image->PreferredWidth() / packed.width, image->PreferredHeight() / packed.height);
  if (f <= 0) return;
  if (platform::LayoutElement* le = layEle.Get()) {
    // Computed from the recorded size and not the current one, so repeated fits do not add up. The
    // check above keeps f from being zero here.
    le->preferredWidth = _v3Origin.x / f;
    le->preferredHeight = _v3Origin.y / f;
  } else {
    image->GetTransform().SetLocalScale({f, f, f});
  }
}

platform::Component* TightImage::CloneInto(platform::SceneObject& kTarget,
                                           const platform::CloneMap& kMap) const {
  auto* c = CloneAs<TightImage>(kTarget);
  // Links are remapped through the clone map before Bind, which needs them to record the size and
  // to listen.
  c->img = img.Remapped(kMap);
  c->layEle = layEle.Remapped(kMap);
  c->Bind();
  return c;
}

// ---------------------------------------------------------------- flowc

struct FlowRoutine {
  static platform::Routine SlowLight(flowc* self) {
    if (platform::Graphic* g = self->graph.Get()) g->SetMaterial(self->originMat);
    self->moveTime = 0;
    // With an end time of zero or less the loop is not entered and no sweep runs. The last step
    // may go past the end by part of a frame.
    while (self->moveTime < self->endMoveTime) {
      co_await platform::NextFrame{};
      self->moveTime += self->GetWorld().GetTime().DeltaTime();
      self->SetShader();
    }
  }
};

void flowc::Init() {
  platform::Graphic* g = GetObject().GetComponent<platform::Graphic>();
  graph = g;
  if (g == nullptr) return;
  const std::string shader =
      g->GetMaterial() ? g->GetMaterial()->Shader() : std::string("UI/Default");
  // A new material with the graphic's current shader, so the values set here do not reach other
  // graphics that use the former material.
  originMat = std::make_shared<platform::Material>(shader, nlohmann::json::object());
  originMat->SetFloat("_Stencil", bScrollMask ? 1.0f : 0.0f);
  originMat->SetFloat("_StencilComp", bScrollMask ? 4.0f : 8.0f);
  originMat->SetFloat("_OriginAlpha", fMainAlpha);
  if (auto* image = dynamic_cast<platform::Image*>(g);
      image != nullptr && image->GetSprite() && image->GetSprite()->Texture()) {
    const platform::Rect r = image->GetSprite()->GetRect();
    const auto& tex = image->GetSprite()->Texture();
    const float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
    // The sprite's place in its texture as fractions: a 64 x 32 rectangle at (128, 0) in a 256 x
    // 256 texture gives sizes 0.25 and 0.125 and offsets 0.5 and 0. Without a sprite the fields
    // keep their values.
    widthRate = r.width / tw;
    heightRate = r.height / th;
    xOffsetRate = r.x / tw;
    yOffsetRate = r.y / th;
  }
  g->SetMaterial(originMat);
  SetShader();
}

void flowc::SetShader() {
  // The limits are written back to the fields, even when there is no material yet.
  skewRadio = std::clamp(skewRadio, 0.0f, 1.0f);
  length = std::clamp(length, 0.0f, 0.5f);
  if (!originMat) return;
  originMat->SetColor("_FlowlightColor", color);
  originMat->SetFloat("_Power", power);
  originMat->SetFloat("_MoveSpeed", speed);
  originMat->SetFloat("_LargeWidth", largeWidth);
  originMat->SetFloat("_LittleWidth", littleWidth);
  originMat->SetFloat("_Lengthlitandlar", length);
  originMat->SetFloat("_SkewRadio", skewRadio);
  originMat->SetFloat("_MoveTime", moveTime);
  originMat->SetFloat("_WidthRate", widthRate);
  originMat->SetFloat("_HeightRate", heightRate);
  originMat->SetFloat("_XOffset", xOffsetRate);
  originMat->SetFloat("_YOffset", yOffsetRate);
  originMat->SetFloat("_Stencil", bScrollMask ? 1.0f : 0.0f);
  originMat->SetFloat("_StencilComp", bScrollMask ? 4.0f : 8.0f);
  originMat->SetFloat("_OriginAlpha", fMainAlpha);
}

void flowc::OnWaitAnim(float time) {
  // Stopped first so that two sweeps never advance moveTime together. At speed 0.25 a sweep would
  // last 4 seconds, but the timer in OnUpdate restarts it after about 3.
  StopRoutine("SlowLight");
  endMoveTime = time;
  StartRoutine(FlowRoutine::SlowLight(this), "SlowLight");
}

// A speed of 0 gives duration 0, which means no sweep and avoids a division by zero.
void flowc::OnStart() { OnWaitAnim(speed != 0 ? 1 / speed : 0); }

void flowc::OnUpdate(float dt) {
  moveTime1 += dt;
  if (moveTime1 > 3) {
    // Time beyond the 3 seconds is dropped, so the interval stretches by up to a frame.
    moveTime1 = 0;
    OnWaitAnim(speed != 0 ? 1 / speed : 0);
  }
}

void flowc::OnDisable() {
  moveTime = moveTime1 = 0;
  // Written directly, because the stopped routine no longer passes moveTime on to the material.
  if (originMat) originMat->SetFloat("_MoveTime", 0);
  StopRoutine("SlowLight");
}

platform::Component* flowc::CloneInto(platform::SceneObject& kTarget,
                                      const platform::CloneMap&) const {
  auto* c = CloneAs<flowc>(kTarget);
  c->color = color;
  c->power = power;
  c->speed = speed;
  c->largeWidth = largeWidth;
  c->littleWidth = littleWidth;
  c->length = length;
  c->skewRadio = skewRadio;
  c->bScrollMask = bScrollMask;
  c->fMainAlpha = fMainAlpha;
  // Must follow the copies: it builds the clone's own material from these values, replacing one
  // made earlier from the defaults.
  c->Init();
  return c;
}

}  // namespace ui
