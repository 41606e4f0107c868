/*
 * Gives an icon a material, textures and an effect child chosen by a type number. Callers come in
 * through two static functions, installed as hooks, which forward to the generator in one shared
 * slot and do nothing while it is empty. Both lead to Decorate, where a flag separates the full
 * head from the frame alone.
 */
#include "ui/images/HeadIconGenerator.h"

#include <algorithm>

#include "app/assets/ImageLoader.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/RectTransform.h"
#include "ui/script_api/UIHelperContent.h"
#include "ui/script_api/UIHelperLayout.h"

namespace ui {
namespace {

platform::Ref<HeadIconGenerator>& InstanceSlot() {
  static platform::Ref<HeadIconGenerator> slot;
  return slot;
}

}  // namespace

HeadIconGenerator* HeadIconGenerator::instance() { return InstanceSlot().Get(); }

void HeadIconGenerator::OnCreate() { InstanceSlot() = this; }

void HeadIconGenerator::InstallHooks() { SetHeadIconHooks(&GenHead, &GenHeadFrame); }

void HeadIconGenerator::GenHead(platform::Image* icon, int typeIndex) {
  if (icon != nullptr && instance() != nullptr) instance()->Decorate(*icon, typeIndex, false);
}

void HeadIconGenerator::GenHeadFrame(platform::Image* icon, int typeIndex) {
  if (icon != nullptr && instance() != nullptr) instance()->Decorate(*icon, typeIndex, true);
}

void HeadIconGenerator::RemoveEffect(platform::SceneObject& iconObject) {
  if (platform::SceneObject* effect = iconObject.FindChild(strEffectNodeName)) {
    effect->SetName("toDestroy");  // no longer found while it waits for the end of the frame
    effect->Destroy();
  }
}

void HeadIconGenerator::Decorate(platform::Image& icon, int typeIndex, bool bFrameOnly) {
  platform::SceneObject& o = icon.GetObject();
  if (bFrameOnly) {
    // For a frame alone the loader goes even when the type is -1, since this runs before that
    // early return.
    if (auto* loader = o.GetComponent<app::ImageLoader>()) loader->Destroy();
  }
  if (typeIndex == -1) {
    icon.SetMaterial(nullptr);
    RemoveEffect(o);
    return;
  }
  // The material is set up anew on each call; without a shader, a bare one with no properties
  // stands in.
  std::shared_ptr<platform::Material> m =
      shader ? shader->CreateMaterial()
             : std::make_shared<platform::Material>("HeadIcon", nlohmann::json::object());
  icon.SetMaterial(m);
  if (bFrameOnly) icon.SetSprite(white);
  m->SetColor("_mainColor", bFrameOnly ? platform::Color::Clear() : platform::Color::White());
  // Types count from 1: type 1 uses index 0, while type 0 gives -1 and falls to the branch that
  // clears textures and effect. An index must fit both texture lists, so with 3 backgrounds and 2
  // foregrounds type 3 is cleared too.
  const int i = typeIndex - 1;
  const platform::Rect r = icon.GetRectTransform().GetRect();
  if (i >= 0 && i < static_cast<int>(texBgs.size()) && i < static_cast<int>(texFgs.size())) {
    m->SetTexture("_BgTex", texBgs[static_cast<std::size_t>(i)]);
    m->SetTexture("_FgTex", texFgs[static_cast<std::size_t>(i)]);
    RemoveEffect(o);
    if (i < static_cast<int>(objEffects.size()) && objEffects[static_cast<std::size_t>(i)]) {
      if (platform::SceneObject* e =
              objEffects[static_cast<std::size_t>(i)]->Instantiate(GetWorld(), &o, false)) {
        e->SetName(strEffectNodeName);
        // At the default rate a width of 160 gives a scale of about 0.74. A width of 50 counts as
        // 80 and gives about 0.37, which fits the size the icon is grown to below.
        const float s = fScaleRate * std::max(r.width, minSize.x);
        e->GetTransform().SetLocalScale({s, s, s});
        e->SetActive(true);
      }
    }
  } else {
    m->SetTexture("_BgTex", nullptr);
    m->SetTexture("_FgTex", nullptr);
    RemoveEffect(o);
  }
  if (r.width < 80) UIHelper::SetRectTrSize(&icon.GetRectTransform(), minSize);
}

platform::Component* HeadIconGenerator::CloneInto(platform::SceneObject& kTarget,
                                                  const platform::CloneMap&) const {
  auto* c = CloneAs<HeadIconGenerator>(kTarget);
  c->shader = shader;
  c->white = white;
  c->texBgs = texBgs;
  c->texFgs = texFgs;
  c->objEffects = objEffects;
  c->fScaleRate = fScaleRate;
  c->strEffectNodeName = strEffectNodeName;
  c->minSize = minSize;
  return c;
}

}  // namespace ui
