/*
 * Components that adapt window templates when they start or while they run. The two size helpers
 * look up the object named "UIRoot" and pass its width on, as a ratio or as it is, to widgets
 * found by dynamic_cast, and do nothing to them without that root. The others work on an input
 * field, on the materials of a subtree or on an image's material. Clones get the settings, while
 * derived values such as fitCout, width and curValue are worked out again by the clone itself.
 */
#include "ui/graphics/ScreenHelpers.h"

#include <utility>

#include "platform_api/render/Renderers.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/World.h"
#include "platform_api/text/Utf.h"
#include "platform_api/ui/Image.h"
#include "ui/widgets/lists/NestScrollControler.h"
#include "ui/widgets/lists/PageView.h"

namespace ui {
namespace {

// Null when there is no such object or it has no RectTransform; callers have to test for it.
platform::RectTransform* FindUiRoot(platform::World& world) {
  platform::SceneObject* o = world.Find("UIRoot");
  return o != nullptr ? o->GetComponent<platform::RectTransform>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- autoScreenSize

void autoScreenSize::OnStart() {
  for (auto [objects, list] : {std::pair{&svcObjects, &svcList}, std::pair{&tieObjects, &tieList},
                               std::pair{&nscObjects, &nscList}}) {
    for (const platform::Ref<platform::SceneObject>& o : *objects) {
      if (o.Get() == nullptr) continue;
      for (const auto& c : o.Get()->Components()) {
        // NestScrollControler is tested separately because its gain is set through the MoveMul
        // field and not through SetMoveMul. An object with several matching components adds each
        // of them.
        if (dynamic_cast<IMoveMulTarget*>(c.get()) != nullptr ||
            dynamic_cast<NestScrollControler*>(c.get()) != nullptr)
          list->emplace_back(c.get());
      }
    }
    // The widgets are in the lists now, so the objects are no longer needed.
    objects->clear();
  }
  uiRoot = FindUiRoot(GetWorld());
  platform::RectTransform* root = uiRoot.Get();
  // The zero test guards the division below; the widgets then keep the gain they have.
  if (root == nullptr || orgWidthSize == 0) return;
  // A root 1440 wide with orgWidthSize 1080 gives about 1.33, so drags count a third more.
  fitCout = root->SizeDelta().x / orgWidthSize;
  for (const auto* list : {&svcList, &tieList, &nscList}) {
    for (const platform::Ref<platform::Component>& r : *list) {
      if (auto* t = dynamic_cast<IMoveMulTarget*>(r.Get())) t->SetMoveMul(fitCout);
      if (auto* n = dynamic_cast<NestScrollControler*>(r.Get())) n->MoveMul = fitCout;
    }
  }
}

platform::Component* autoScreenSize::CloneInto(platform::SceneObject& kTarget,
                                               const platform::CloneMap&) const {
  auto* c = CloneAs<autoScreenSize>(kTarget);
  c->orgWidthSize = orgWidthSize;
  c->svcList = svcList;
  c->tieList = tieList;
  c->nscList = nscList;
  c->svcObjects = svcObjects;
  c->tieObjects = tieObjects;
  c->nscObjects = nscObjects;
  return c;
}

// ---------------------------------------------------------------- autoPageSize

void autoPageSize::Fit() {
  // Looked up on every call, since Fit runs at creation and again at start.
  uiRoot = FindUiRoot(GetWorld());
  platform::RectTransform* root = uiRoot.Get();
  if (root == nullptr) return;
  width = root->SizeDelta().x;
  platform::SceneObject& o = GetObject();
  for (int i = 0; i < o.ChildCount(); ++i) {
    // Only the width changes; each child keeps its height. Children without a RectTransform are
    // passed over.
    if (auto* rt = o.GetChild(i)->GetComponent<platform::RectTransform>())
      rt->SetSizeDelta({width, rt->SizeDelta().y});
  }
  // A page view that is already known is kept. Otherwise the first matching component of the
  // object is taken, in component order.
  if (pageView.Get() == nullptr && pageViewObject.Get() != nullptr) {
    for (const auto& c : pageViewObject.Get()->Components()) {
      if (dynamic_cast<IPageWidthTarget*>(c.get()) != nullptr ||
          dynamic_cast<PageView*>(c.get()) != nullptr) {
        pageView = c.get();
        break;
      }
    }
  }
  if (auto* p = dynamic_cast<IPageWidthTarget*>(pageView.Get())) p->SetPageWidth(width);
  if (auto* p = dynamic_cast<PageView*>(pageView.Get())) p->width = width;
}

platform::Component* autoPageSize::CloneInto(platform::SceneObject& kTarget,
                                             const platform::CloneMap&) const {
  auto* c = CloneAs<autoPageSize>(kTarget);
  c->pageView = pageView;
  c->pageViewObject = pageViewObject;
  return c;
}

// ---------------------------------------------------------------- CheckLimit

void CheckLimit::OnStart() {
  platform::InputField* field = input.Get();
  if (field == nullptr) return;
  // The listener holds a Ref and not `this`, so a change reported after the component is gone does
  // nothing.
  platform::Ref<CheckLimit> self(this);
  field->OnValueChanged().AddListener([self](const std::string&) {
    if (CheckLimit* c = self.Get()) c->GetSplitName();
  });
}

std::string CheckLimit::GetSplitName() {
  platform::InputField* field = input.Get();
  if (field == nullptr) return {};
  const std::string cut = SplitNameByGB(field->GetText());
  // Written back only when something was cut. If SetText raises the change event again, the second
  // pass finds equal text and ends there.
  if (cut != field->GetText()) field->SetText(cut);
  return cut;
}

std::string CheckLimit::SplitNameByGB(const std::string& strText) {
  std::string out;
  int sum = 0;
  for (char32_t cp : platform::utf::Decode(strText)) {
    // Every UTF-16 unit of the character counts; a pair is taken or left whole.
    const int units = static_cast<int>(platform::utf::Units(cp));
    // "a" counts 1, a character such as U+4E2D counts 2 and one outside the basic plane 4. At a
    // sum of 14, one of the latter would make 18, so it is left out whole.
    const int w = cp < 0x80 ? 1 : 2 * units;
    // Stops at the first character that does not fit, so the result is a prefix of the input even
    // if a narrower one follows.
    if (sum + w > CHARACTER_LIMIT) break;
    sum += w;
    platform::utf::AppendUtf8(out, cp);
  }
  return out;
}

platform::Component* CheckLimit::CloneInto(platform::SceneObject& kTarget,
                                           const platform::CloneMap& kMap) const {
  auto* c = CloneAs<CheckLimit>(kTarget);
  c->input = input.Remapped(kMap);
  return c;
}

// ---------------------------------------------------------------- StencilProperty

void StencilProperty::ApplyPreset() {
  // The two presets overwrite all five values; Custom leaves the authored ones in place.
  switch (stencilType) {
    case StencilType::Additive:
      stencilComp = 4;
      stencilOp = 0;
      stencilRef = 1;
      stencilWriteMask = stencilReadMask = 255;
      break;
    case StencilType::Normal:
      stencilComp = 8;
      stencilOp = 0;
      stencilRef = 0;
      stencilWriteMask = stencilReadMask = 255;
      break;
    case StencilType::Custom:
      break;
  }
}

void StencilProperty::OnStart() {
  // The preset has to come first, as the update only writes out the current fields. Code that
  // changes a field later must call UpdateStencilProperty itself.
  ApplyPreset();
  UpdateStencilProperty();
}

void StencilProperty::UpdateStencilProperty() {
  for (platform::Renderer* r : GetObject().GetComponentsInChildren<platform::Renderer>(false)) {
    std::shared_ptr<platform::Material> m = r->GetMaterial();
    if (!m) continue;
    m->SetFloat("_Stencil", static_cast<float>(stencilRef));
    m->SetFloat("_StencilComp", static_cast<float>(stencilComp));
    m->SetFloat("_StencilOp", static_cast<float>(stencilOp));
    m->SetFloat("_StencilWriteMask", static_cast<float>(stencilWriteMask));
    m->SetFloat("_StencilReadMask", static_cast<float>(stencilReadMask));
    // The trail shares the material just set, so it carries the same stencil values.
    if (auto* p = dynamic_cast<platform::ParticleSystemRenderer*>(r)) p->trailMaterial = m;
  }
}

platform::Component* StencilProperty::CloneInto(platform::SceneObject& kTarget,
                                                const platform::CloneMap&) const {
  auto* c = CloneAs<StencilProperty>(kTarget);
  c->stencilType = stencilType;
  c->stencilComp = stencilComp;
  c->stencilOp = stencilOp;
  c->stencilRef = stencilRef;
  c->stencilWriteMask = stencilWriteMask;
  c->stencilReadMask = stencilReadMask;
  return c;
}

// ---------------------------------------------------------------- UVAnim

void UVAnim::OnStart() {
  // Without an Image `mat` stays null, and OnUpdate moves curValue on without drawing any effect
  // from it.
  if (auto* img = GetObject().GetComponent<platform::Image>()) mat = img->GetMaterial();
  curValue = startValue;
}

void UVAnim::OnUpdate(float dt) {
  // The wrap jumps to the far end and drops the overshoot: 0.95 at speed 0.5 after 0.2 s is 1.05
  // and becomes -1, not -0.95. Exactly 1 or -1 is kept.
  auto wrap = [](float v) { return v > 1 ? -1.0f : v < -1 ? 1.0f : v; };
  curValue = {wrap(curValue.x + dt * speed.x), wrap(curValue.y + dt * speed.y)};
  if (mat) mat->SetTextureOffset(textureName, curValue);
}

platform::Component* UVAnim::CloneInto(platform::SceneObject& kTarget,
                                       const platform::CloneMap&) const {
  auto* c = CloneAs<UVAnim>(kTarget);
  c->textureName = textureName;
  c->startValue = startValue;
  c->speed = speed;
  return c;
}

}  // namespace ui
