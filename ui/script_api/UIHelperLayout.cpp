/*
 * Lets scripts drive widgets, rectangles, layouts, scroll positions, animators, animation events
 * and charts. Most calls go from a scene object through Target to one component and end silently
 * when it is absent; the plain transform setters need only the object. Work that must wait is
 * handed to TweenHelper with a Ref to the object, and the component is looked up again when it
 * runs. Setting a toggle may run listeners that destroy it, so it is checked before it is used
 * again.
 */
#include "ui/script_api/UIHelperLayout.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/assets/ResourceManager.h"
#include "app/audio/ButtonAudioComponent.h"
#include "app/cache/SceneObjectPool.h"
#include "app/core/AppFacade.h"
#include "app/script/LuaHelper.h"
#include "app/text/ObjectText.h"
#include "match_view/grounds/Follow3DObject.h"
#include "platform_api/anim/Animator.h"
#include "platform_api/log/Console.h"
#include "platform_api/render/Renderers.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/DiamondChart.h"
#include "platform_api/ui/Dropdown.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/Layout.h"
#include "platform_api/ui/PolygonChart.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/ScrollRect.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/Slider.h"
#include "platform_api/ui/Toggle.h"
#include "ui/binding/AnimEvent.h"
#include "ui/binding/ScriptBinding.h"
#include "ui/tween/TweenHelper.h"

namespace ui::UIHelper {

using platform::Ref;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

namespace {

// Off and on again: components see OnDisable / OnEnable (graphics redraw, toggles show their
// check mark).
void Reenable(SceneObject& o) {
  // The object always ends up active, even if it was inactive before the call.
  o.SetActive(false);
  o.SetActive(true);
}

std::shared_ptr<platform::Sprite> LoadSprite(const std::string& strName) {
  app::ResourceManager* res = app::AppFacade::Instance().ResMgr();
  return res != nullptr ? res->LoadSprite(strName) : nullptr;
}

// A button with another transition counts as missing, so SetButtonSpriteSwap and SetButtonImage
// leave it unchanged.
platform::Button* SpriteSwapButton(SceneObject* kObj) {
  auto* button = Target<platform::Button>(kObj);
  return button != nullptr && button->transition == platform::SelectionTransition::SpriteSwap
             ? button
             : nullptr;
}

// Covers the whole subtree by walking the child lists, without testing whether a child is active.
// The recursion goes as deep as the hierarchy.
void SetLayerDeep(SceneObject& o, int layer) {
  for (int i = 0; i < o.ChildCount(); ++i) SetLayerDeep(*o.GetChild(i), layer);
  o.SetLayer(layer);
}

// A mesh is created only when the filter has none; otherwise the same mesh is emptied and
// refilled, so anything else holding it sees the new shape. The indices are not checked against
// the vertices, so the caller must supply enough of them.
void SetMesh(SceneObject* kObj, const std::vector<Vector3>& vertices, std::vector<int> triangles) {
  auto* filter = Target<platform::MeshFilter>(kObj);
  if (filter == nullptr) return;
  if (filter->mesh == nullptr) filter->mesh = std::make_shared<platform::Mesh>();
  filter->mesh->Clear();
  filter->mesh->vertices = vertices;
  filter->mesh->triangles = std::move(triangles);
}

// The first n vertex distances of the object's polygon chart (as many as both sides have).
template <class F>
void WritePolygon(SceneObject* kObj, std::initializer_list<float> values, F&& adjust) {
  auto* chart = Target<platform::PolygonChart>(kObj);
  if (chart == nullptr) return;
  std::size_t i = 0;
  // The shorter side sets the limit: six values on a chart with five distances write the first
  // five, and a chart with more keeps the rest unchanged.
  for (float v : values) {
    if (i >= chart->VerticesDistances.size()) break;
    chart->VerticesDistances[i++] = adjust(v);
  }
}

}  // namespace

// --- toggles, buttons, sliders, dropdowns -------------------------------------------------------

bool GetToggleIsOn(SceneObject* kObj) {
  auto* toggle = Target<platform::Toggle>(kObj);
  return toggle != nullptr && toggle->IsOn();
}

// Switching the component off and on afterwards makes the check mark show the new state. The
// toggle is left enabled even if it was disabled before.
void SetToggleIsOn(SceneObject* kObj, bool isOn) {
  auto* toggle = Target<platform::Toggle>(kObj);
  if (toggle == nullptr) return;
  Ref<platform::Toggle> keep(toggle);
  toggle->SetIsOn(isOn);
  // The event's listeners may have destroyed it.
  if (!keep) return;
  toggle->SetEnabled(false);
  toggle->SetEnabled(true);
}

// Gives the on state and the enabled state the same value, so disabling also turns the toggle off.
// The on state goes first, and its listeners may destroy the toggle, hence the check before the
// second write.
void SetToggleEnabled(SceneObject* kObj, bool enabled) {
  auto* toggle = Target<platform::Toggle>(kObj);
  if (toggle == nullptr) return;
  Ref<platform::Toggle> keep(toggle);
  toggle->SetIsOn(enabled);
  if (keep) toggle->SetEnabled(enabled);
}

void SetToggleInteractable(SceneObject* kObj, bool interactable) {
  if (auto* toggle = Target<platform::Toggle>(kObj)) toggle->SetInteractable(interactable);
}

void SetToggleGroup(SceneObject* kObj, SceneObject* gObj) {
  auto* toggle = Target<platform::Toggle>(kObj);
  auto* group = Target<platform::ToggleGroup>(gObj);
  if (toggle != nullptr && group != nullptr) toggle->SetGroup(group);
}

void SetButtonInteractable(SceneObject* kObj, bool interactable) {
  if (auto* button = Target<platform::Button>(kObj)) button->SetInteractable(interactable);
}

void SetButtonAble(SceneObject* kObj, bool able) {
  if (auto* button = Target<platform::Button>(kObj)) button->SetEnabled(able);
}

// An audio id of 0 is ignored and does not remove a sound set earlier. The sound component is
// created once and reused, so a second call only changes its id.
void AddButtonClickEvent(SceneObject* kObj, int audioClip) {
  if (kObj == nullptr || kObj->IsDestroying() || audioClip == 0) return;
  auto* sound = Target<app::ButtonAudioComponent>(kObj);
  if (sound == nullptr) sound = kObj->AddComponent<app::ButtonAudioComponent>();
  sound->m_AudioID = audioClip;
}

void SetButtonSpriteSwap(SceneObject* kObj, const std::string& strName, int typeIndex) {
  platform::Button* button = SpriteSwapButton(kObj);
  if (button == nullptr) return;
  std::shared_ptr<platform::Sprite> sprite = LoadSprite(strName);
  if (sprite == nullptr) return;
  // The state is copied, changed in one slot and written back, so the other sprites stay. An
  // unknown typeIndex writes the state back unchanged.
  platform::SpriteState state = button->spriteState;
  switch (static_cast<BtnSptSwap>(typeIndex)) {
    case BtnSptSwap::Highlighted:
      state.highlightedSprite = sprite;
      break;
    case BtnSptSwap::Pressed:
      state.pressedSprite = sprite;
      break;
    case BtnSptSwap::Disabled:
      state.disabledSprite = sprite;
      break;
    default:
      break;
  }
  button->spriteState = state;
}

void SetButtonImage(SceneObject* kObj, const std::string& strName) {
  platform::Button* button = SpriteSwapButton(kObj);
  if (button == nullptr) return;
  platform::Image* image = button->TargetImage();
  if (image == nullptr) return;
  if (std::shared_ptr<platform::Sprite> sprite = LoadSprite(strName)) image->SetSprite(sprite);
}

void SetSliderValue(SceneObject* kObj, float fVal) {
  if (auto* slider = Target<platform::Slider>(kObj)) slider->SetValue(fVal);
}

// textDst is the text to be selected: when the new option equals it, the last index is chosen.
// With three options already there, the list grows to four and the value becomes 3.
void AddDropdownOption(SceneObject* kObj, const std::string& text, const std::string& textDst) {
  auto* dropdown = Target<platform::Dropdown>(kObj);
  if (dropdown == nullptr) return;
  dropdown->AddOptions({text});
  if (text == textDst) dropdown->SetValue(static_cast<int>(dropdown->Options().size()) - 1);
}

void RemoveDropdownOption(SceneObject* kObj, int index) {
  auto* dropdown = Target<platform::Dropdown>(kObj);
  if (dropdown == nullptr || index < 0) return;
  auto& options = dropdown->Options();
  if (index < static_cast<int>(options.size())) options.erase(options.begin() + index);
}

// An index past the end appends the option at the end, not at that index: with two options, index
// 5 adds the third. The blank passed as textDst keeps it from being selected, unless the text is
// itself a single blank.
void UpdateDropdownText(SceneObject* kObj, int index, const std::string& text) {
  auto* dropdown = Target<platform::Dropdown>(kObj);
  if (dropdown == nullptr || index < 0) return;
  auto& options = dropdown->Options();
  if (index < static_cast<int>(options.size())) {
    options[static_cast<std::size_t>(index)].text = text;
  } else {
    AddDropdownOption(kObj, text, " ");
  }
}

// --- transforms and layout rectangles -----------------------------------------------------------

void SetParent(SceneObject* obj, SceneObject* parent) {
  // Only an object with a RectTransform is moved, and a null parent is refused, so this cannot
  // detach an object.
  if (Target<platform::RectTransform>(obj) == nullptr || parent == nullptr ||
      parent->IsDestroying())
    return;
  obj->SetParent(parent, true);
}

// Anchors and pivot are not copied, so the offsets apply against the target's own anchors. They
// are written last and so decide where the setters overlap.
void SetTransform(SceneObject* kObj, platform::RectTransform* transform) {
  auto* rect = Target<platform::RectTransform>(kObj);
  if (rect == nullptr || transform == nullptr) return;
  platform::Transform& to = rect->GetTransform();
  const platform::Transform& from = transform->GetTransform();
  to.SetLocalPosition(from.LocalPosition());
  to.SetLocalRotation(from.LocalRotation());
  to.SetLocalScale(from.LocalScale());
  rect->SetAnchoredPosition(transform->AnchoredPosition());
  rect->SetAnchoredPosition3D(transform->AnchoredPosition3D());
  rect->SetOffsetMin(transform->OffsetMin());
  rect->SetOffsetMax(transform->OffsetMax());
}

// Checks for null only: position, rotation, scale and sibling order belong to the object itself,
// so no component is looked up.
void SetLocalPosition(SceneObject* kObj, Vector3 pos) {
  if (kObj != nullptr) kObj->GetTransform().SetLocalPosition(pos);
}

void SetRotation(SceneObject* kObj, Vector3 rotation) {
  if (kObj != nullptr) kObj->GetTransform().SetLocalEulerAngles(rotation);
}

void SetLocalScaleValue(SceneObject* kObj, float x, float y, float z) {
  if (kObj != nullptr) kObj->GetTransform().SetLocalScale({x, y, z});
}

void PutObjIntTail(SceneObject* kObj) {
  if (kObj != nullptr) kObj->SetAsLastSibling();
}

void PutObjInHead(SceneObject* kObj) {
  if (kObj != nullptr) kObj->SetAsFirstSibling();
}

void PutObjInIndex(SceneObject* kObj, int index) {
  if (kObj != nullptr) kObj->SetSiblingIndex(index);
}

float GetObjWidth(SceneObject* kObj) {
  auto* rect = Target<platform::RectTransform>(kObj);
  return rect != nullptr ? rect->GetRect().width : 0.0f;
}

float GetObjHeight(SceneObject* kObj) {
  auto* rect = Target<platform::RectTransform>(kObj);
  return rect != nullptr ? rect->GetRect().height : 0.0f;
}

void SetObjHeight(SceneObject* kObj, float height) {
  if (auto* rect = Target<platform::RectTransform>(kObj))
    rect->SetSizeDelta({rect->GetRect().width, height});
}

// Spreads the size change over both edges by the pivot, so the pivot point stays in place. Growing
// from width 100 to 140 with pivot x 0.25 gives d.x = 40: the left edge moves by -10 and the right
// edge by +30.
void SetRectTrSize(platform::RectTransform* tr, Vector2 newSize) {
  if (tr == nullptr || tr->IsDestroying()) return;
  const platform::Rect r = tr->GetRect();
  const Vector2 d{newSize.x - r.width, newSize.y - r.height};
  const Vector2 pivot = tr->Pivot();
  const Vector2 min = tr->OffsetMin();
  const Vector2 max = tr->OffsetMax();
  tr->SetOffsetMin({min.x - d.x * pivot.x, min.y - d.y * pivot.y});
  tr->SetOffsetMax({max.x + d.x * (1.0f - pivot.x), max.y + d.y * (1.0f - pivot.y)});
}

void ChangeAnchors(SceneObject* kObj, float minX, float minY, float maxX, float maxY) {
  auto* rect = Target<platform::RectTransform>(kObj);
  if (rect == nullptr) return;
  rect->SetAnchorMax({maxX, maxY});
  rect->SetAnchorMin({minX, minY});
}

void ChangeOffset(SceneObject* kObj, float left, float bottom, float right, float top) {
  auto* rect = Target<platform::RectTransform>(kObj);
  if (rect == nullptr) return;
  rect->SetOffsetMin({left, bottom});
  rect->SetOffsetMax({right, top});
}

// The name is looked up in the layers of the object's own world. An unknown name logs a warning
// and changes nothing; otherwise the whole subtree gets the layer.
void SetUILayer(SceneObject* kObj, const std::string& layerStr) {
  if (kObj == nullptr || kObj->IsDestroying()) return;
  const int layer = kObj->GetWorld().GetLayers().NameToLayer(layerStr);
  if (layer < 0) {
    platform::Console::LogWarning("SetUILayer: no layer named \"" + layerStr + "\"");
    return;
  }
  SetLayerDeep(*kObj, layer);
}

// A missing target leaves the present one in place, so the follower cannot be released by passing
// null.
void SetHUDTarget(SceneObject* kHUDObj, SceneObject* kTarget) {
  auto* follow = Target<matchview::Follow3DObject>(kHUDObj);
  if (follow == nullptr || kTarget == nullptr || kTarget->IsDestroying()) return;
  follow->SetTarget(kTarget);
}

// --- layouts and canvas groups ------------------------------------------------------------------

void SetSizeFitter(SceneObject* kObj) {
  auto* fitter = Target<platform::ContentSizeFitter>(kObj);
  if (fitter == nullptr) return;
  // Width is fitted before height, because the height of wrapping text depends on the width. The
  // object is then switched off and on, which leaves it active.
  fitter->SetLayoutHorizontal();
  fitter->SetLayoutVertical();
  Reenable(*kObj);
}

void updatePanelLayout(SceneObject* kObj) {
  if (Target<platform::LayoutGroup>(kObj) != nullptr) TweenHelper::framUpdatLayoutGroup(kObj);
}

void UpdateLayoutImmediate(SceneObject* kobj) {
  if (auto* rect = Target<platform::RectTransform>(kobj)) platform::UiLayout::RebuildNow(*rect);
}

// The bar value is set after the layout update, since a new content size changes what a scroll
// position means. The bar is held by a Ref and looked up again when the function runs, because it
// may be gone by then. Without a layout group on kObj the bar is not touched.
void updatePanelLayoutAndSetBarValue(SceneObject* kObj, SceneObject* barObj, float value) {
  if (Target<platform::LayoutGroup>(kObj) == nullptr) return;
  Ref<SceneObject> bar(barObj);
  TweenHelper::framUpdatLayoutGroupAndDoFunc(
      kObj, [bar, value] { SetScrollViewBarValue(bar.Get(), value); });
}

void SetLayoutPadding(SceneObject* kObj, int left, int right, int top, int bottom) {
  if (auto* group = Target<platform::LayoutGroup>(kObj))
    group->SetPadding(platform::RectOffset{left, right, top, bottom});
}

void SetLayoutSpacing(SceneObject* kObj, int x, int y) {
  if (auto* grid = Target<platform::GridLayoutGroup>(kObj))
    grid->spacing = {static_cast<float>(x), static_cast<float>(y)};
}

void RemoveCanvasGroup(SceneObject* obj) {
  if (auto* group = Target<platform::CanvasGroup>(obj)) obj->RemoveComponent(group);
}

void SetCanvasGroupAlpha(SceneObject* obj, float value) {
  if (auto* group = Target<platform::CanvasGroup>(obj)) group->alpha = value;
}

// --- scroll values ------------------------------------------------------------------------------

float GetScrollbarValue(SceneObject* kObj) {
  auto* bar = Target<platform::Scrollbar>(kObj);
  return bar != nullptr ? bar->Value() : 0.0f;
}

void SetScrollbarValue(SceneObject* kObj, float fValue) {
  if (auto* bar = Target<platform::Scrollbar>(kObj)) bar->SetValue(fValue);
}

void SetScrollbarValueDelay(SceneObject* kObj, float fValue) {
  platform::Console::Log(app::NumberText(fValue));
  if (kObj == nullptr || kObj->IsDestroying()) return;
  Ref<SceneObject> o(kObj);
  TweenHelper::Instance(kObj->GetWorld()).WaitFrameToDo([o, fValue] {
    SetScrollbarValue(o.Get(), fValue);
  });
}

// When both directions are allowed, the vertical one wins, here and in GetScrollViewBarValue. With
// neither, nothing is written.
void SetScrollViewBarValue(SceneObject* kObj, float fValue) {
  auto* scroll = Target<platform::ScrollRect>(kObj);
  if (scroll == nullptr) return;
  if (scroll->vertical) {
    scroll->SetVerticalNormalizedPosition(fValue);
  } else if (scroll->horizontal) {
    scroll->SetHorizontalNormalizedPosition(fValue);
  }
}

// The result -1 means no scroll view or no direction to read, so it can be told from position 0.
float GetScrollViewBarValue(SceneObject* kObj) {
  auto* scroll = Target<platform::ScrollRect>(kObj);
  if (scroll == nullptr) return -1.0f;
  if (scroll->vertical) return scroll->VerticalNormalizedPosition();
  if (scroll->horizontal) return scroll->HorizontalNormalizedPosition();
  return -1.0f;
}

// Goes through the vertical scrollbar, not the scroll view's own position as SetScrollViewBarValue
// does, so a view without that bar is unaffected.
void SetScrollViewBarValueDelay(SceneObject* kObj, float fValue) {
  if (kObj == nullptr || kObj->IsDestroying()) return;
  Ref<SceneObject> o(kObj);
  TweenHelper::Instance(kObj->GetWorld()).WaitFrameToDo([o, fValue] {
    auto* scroll = Target<platform::ScrollRect>(o.Get());
    if (scroll == nullptr) return;
    if (platform::Scrollbar* bar = scroll->VerticalScrollbar()) bar->SetValue(fValue);
  });
}

void SetScrollRectEnable(SceneObject* kObj, bool enable) {
  if (auto* scroll = Target<platform::ScrollRect>(kObj)) scroll->SetEnabled(enable);
}

// --- animation controllers ---------------------------------------------------------------------

void PlayAnimationByTrigger(SceneObject* kObj, const std::string& trigger) {
  if (auto* animator = Target<platform::Animator>(kObj)) animator->SetTrigger(trigger);
}

void PlayAnimationByName(SceneObject* kObj, const std::string& name) {
  if (auto* animator = Target<platform::Animator>(kObj)) animator->Play(name, -1, 0.0f);
}

void SetAnimTime(SceneObject* kObj, const std::string& name, float time) {
  auto* animator = Target<platform::Animator>(kObj);
  if (animator == nullptr) return;
  // Play puts the animation back to its start, so time is counted from there; advancing first
  // would be undone by the restart.
  animator->Play(name, -1, 0.0f);
  animator->Advance(time);
}

// Reaches the animators of active objects in the whole subtree, and the speed stays until it is
// set again.
void SetAnimSpeed(SceneObject* kObj, float speed) {
  if (kObj == nullptr || kObj->IsDestroying()) return;
  for (auto* animator : kObj->GetComponentsInChildren<platform::Animator>(false))
    animator->SetSpeed(speed);
}

// Runs the animators at speed 100 rather than jumping to the end, so a clip of 2 seconds takes
// about 0.02. The speed is not put back here, so an object that is reused needs another
// SetAnimSpeed.
void SkipEffect(SceneObject* kObj) {
  if (kObj == nullptr || kObj->IsDestroying()) return;
  SetAnimSpeed(kObj, 100.0f);
  for (auto* particles : kObj->GetComponentsInChildren<platform::ParticleSystem>(false))
    particles->Stop();
}

// Restarts the first clip playing on layer 0 from norS. The clip's name is handed to Play, so the
// state must carry the same name as its clip. With no clip playing, nothing happens.
void AnimatorReplay(SceneObject* obj, float norS) {
  auto* animator = Target<platform::Animator>(obj);
  if (animator == nullptr) return;
  const auto clips = animator->GetCurrentAnimatorClipInfo(0);
  if (!clips.empty()) animator->Play(clips.front()->name, -1, norS);
}

void AnimatorReplay(SceneObject* obj) { AnimatorReplay(obj, 0.0f); }

// Compares with the name of the first clip on layer 0, not with a state name, so the two must
// match for a state to be found.
bool CheckAnimState(SceneObject* obj, const std::string& State) {
  auto* animator = Target<platform::Animator>(obj);
  if (animator == nullptr) return false;
  const auto clips = animator->GetCurrentAnimatorClipInfo(0);
  return !clips.empty() && clips.front()->name == State;
}

float GetCurrentAnimatorStateInfo(platform::Animator* obj, int layerIndex) {
  if (obj == nullptr || obj->IsDestroying()) return 0.0f;
  return obj->GetCurrentAnimatorStateInfo(layerIndex).normalizedTime;
}

// --- animation events ----------------------------------------------------------------------------

namespace {

// Replaces one handler of the object's AnimEvent by a binding calling the function.
void ReplaceAnimHandler(SceneObject* kObj, platform::ScriptFunction fn,
                        AnimEvent::OnHideHandler AnimEvent::*field) {
  auto* receiver = Target<AnimEvent>(kObj);
  if (receiver == nullptr) return;
  ScriptBinding::Ptr record = ScriptBinding::Make(std::move(fn), kObj);
  // The handler captures the record by value and so holds it for as long as it is installed. The
  // member pointer picks which slot is replaced.
  InstallReplace(receiver->*field, [record] { record->Call(); });
}

}  // namespace

void SetAnimationOnHide(SceneObject* kObj, platform::ScriptFunction kLuaFunc) {
  ReplaceAnimHandler(kObj, std::move(kLuaFunc), &AnimEvent::onHide);
}

// Shares the onHide slot with SetAnimationOnHide, so the later of the two calls replaces the
// earlier one.
void SetAnimEndEvent(SceneObject* kObj, platform::ScriptFunction kLuaFunc) {
  ReplaceAnimHandler(kObj, std::move(kLuaFunc), &AnimEvent::onHide);
}

void SetAnimationNodeAction(SceneObject* kObj, platform::ScriptFunction kLuaFunc) {
  ReplaceAnimHandler(kObj, std::move(kLuaFunc), &AnimEvent::nodeAction);
}

void SetAnimationNodeAction2(SceneObject* kObj, platform::ScriptFunction kLuaFunc) {
  ReplaceAnimHandler(kObj, std::move(kLuaFunc), &AnimEvent::nodeAction2);
}

void ClearAnimationNodeAction(SceneObject* kObj) {
  if (auto* receiver = Target<AnimEvent>(kObj)) receiver->nodeAction = nullptr;
}

// --- meshes, charts, formation cards ------------------------------------------------------------

void DrawSquare(SceneObject* kObj, const std::vector<Vector3>& vector3) {
  // The two triangles share the edge from corner 0 to corner 2, so the four corners must come in
  // order around the outline.
  SetMesh(kObj, vector3, {0, 1, 2, 0, 2, 3});
}

void DrawTriangle(SceneObject* kObj, const std::vector<Vector3>& vector3) {
  SetMesh(kObj, vector3, {0, 1, 2});
}

// Values past the last corner are ignored, and with fewer values the remaining corners keep
// theirs.
void setUIDiamondGraph(SceneObject* kObj, const std::vector<float>& x) {
  auto* chart = Target<platform::DiamondChart>(kObj);
  if (chart == nullptr) return;
  const int n = std::min(static_cast<int>(x.size()), platform::DiamondChart::kCorners);
  for (int i = 0; i < n; ++i) chart->SetValue(i, x[static_cast<std::size_t>(i)]);
}

void SetPolygonValue(SceneObject* kObj, float a, float b, float c, float d, float e) {
  WritePolygon(kObj, {a, b, c, d, e}, [](float v) { return v; });
}

// Values above 1 are cut to 1 and the others pass unchanged, so 1.4 becomes 1 and -0.2 stays.
void SetPolygon6Value(SceneObject* kObj, float a, float b, float c, float d, float e, float f) {
  // Tested here as well because Reenable dereferences kObj, which may be null, and because an
  // object without a chart should not be switched off and on.
  if (Target<platform::PolygonChart>(kObj) == nullptr) return;
  WritePolygon(kObj, {a, b, c, d, e, f}, [](float v) { return v > 1.0f ? 1.0f : v; });
  Reenable(*kObj);
}

SceneObject* GetFormationCard() {
  app::SceneObjectPool* pool = FormationCardPool();
  return pool != nullptr ? pool->Get() : nullptr;
}

// Without a pool the card is destroyed instead, so the caller must not go on using it after this
// call.
void RecyleFormationCard(SceneObject* kObj) {
  if (kObj == nullptr || kObj->IsDestroying()) return;
  if (app::SceneObjectPool* pool = FormationCardPool()) {
    pool->Recyle(kObj);
  } else {
    app::LuaHelper::DestroySceneObject(kObj);
  }
}

}  // namespace ui::UIHelper
