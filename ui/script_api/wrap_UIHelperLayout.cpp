// UIHelper, layout family: controls' states, transforms and rectangles, layouts, scroll values,
// meshes and charts, formation cards; and the enum UIHelper.BtnSptSwap.
#include <optional>

#include "platform_api/anim/Animator.h"
#include "platform_api/script/ScriptMath.h"
#include "platform_api/script/ScriptVm.h"
#include "platform_api/ui/RectTransform.h"
#include "ui/script_api/ScriptApi.h"
#include "ui/script_api/UIHelperLayout.h"

namespace ui {
namespace {

namespace H = UIHelper;
using platform::script::Fn;
using platform::script::Overload;

// The scripts' second argument may be nil, which replays from the start.
void ReplayFrom(platform::SceneObject* obj, std::optional<float> norS) {
  // A nil arrives as an empty optional and becomes 0, while a given number passes unchanged: (obj,
  // nil) calls AnimatorReplay(obj, 0.0f) and (obj, 0.25) calls it with 0.25. The two arguments
  // select the overload that takes a start value.
  H::AnimatorReplay(obj, norS.value_or(0.0f));
}
// AnimatorReplay is overloaded, so its bare address does not say which function is meant. The
// declared pointer type picks the one-argument form, and constexpr lets the pointer serve as a
// template argument of Overload.
constexpr void (*kReplay)(platform::SceneObject*) = &H::AnimatorReplay;

// Each row binds one function through Fn, except AnimatorReplay, which scripts may call with or
// without a second argument. Its row joins ReplayFrom and kReplay under a single name through
// Overload. Any further function that gains an overload needs the same treatment, because Fn
// cannot choose between two functions of one name. Keep the strings exactly as spelled, odd ones
// such as PutObjIntTail and RecyleFormationCard included, since scripts find the functions by
// them.
const luaL_Reg kLayout[] = {
    {"GetToggleIsOn", Fn<&H::GetToggleIsOn>},
    {"SetToggleIsOn", Fn<&H::SetToggleIsOn>},
    {"SetToggleEnabled", Fn<&H::SetToggleEnabled>},
    {"SetToggleInteractable", Fn<&H::SetToggleInteractable>},
    {"SetToggleGroup", Fn<&H::SetToggleGroup>},
    {"SetButtonInteractable", Fn<&H::SetButtonInteractable>},
    {"SetButtonAble", Fn<&H::SetButtonAble>},
    {"AddButtonClickEvent", Fn<&H::AddButtonClickEvent>},
    {"SetButtonSpriteSwap", Fn<&H::SetButtonSpriteSwap>},
    {"SetButtonImage", Fn<&H::SetButtonImage>},
    {"SetSliderValue", Fn<&H::SetSliderValue>},
    {"AddDropdownOption", Fn<&H::AddDropdownOption>},
    {"RemoveDropdownOption", Fn<&H::RemoveDropdownOption>},
    {"UpdateDropdownText", Fn<&H::UpdateDropdownText>},
    {"SetParent", Fn<&H::SetParent>},
    {"SetTransform", Fn<&H::SetTransform>},
    {"SetLocalPosition", Fn<&H::SetLocalPosition>},
    {"SetRotation", Fn<&H::SetRotation>},
    {"SetLocalScaleValue", Fn<&H::SetLocalScaleValue>},
    {"PutObjIntTail", Fn<&H::PutObjIntTail>},
    {"PutObjInHead", Fn<&H::PutObjInHead>},
    {"PutObjInIndex", Fn<&H::PutObjInIndex>},
    {"GetObjWidth", Fn<&H::GetObjWidth>},
    {"GetObjHeight", Fn<&H::GetObjHeight>},
    {"SetObjHeight", Fn<&H::SetObjHeight>},
    {"SetRectTrSize", Fn<&H::SetRectTrSize>},
    {"ChangeAnchors", Fn<&H::ChangeAnchors>},
    {"ChangeOffset", Fn<&H::ChangeOffset>},
    {"SetUILayer", Fn<&H::SetUILayer>},
    {"SetHUDTarget", Fn<&H::SetHUDTarget>},
    {"SetSizeFitter", Fn<&H::SetSizeFitter>},
    {"updatePanelLayout", Fn<&H::updatePanelLayout>},
    {"UpdateLayoutImmediate", Fn<&H::UpdateLayoutImmediate>},
    {"updatePanelLayoutAndSetBarValue", Fn<&H::updatePanelLayoutAndSetBarValue>},
    {"SetLayoutPadding", Fn<&H::SetLayoutPadding>},
    {"SetLayoutSpacing", Fn<&H::SetLayoutSpacing>},
    {"RemoveCanvasGroup", Fn<&H::RemoveCanvasGroup>},
    {"SetCanvasGroupAlpha", Fn<&H::SetCanvasGroupAlpha>},
    {"GetScrollbarValue", Fn<&H::GetScrollbarValue>},
    {"SetScrollbarValue", Fn<&H::SetScrollbarValue>},
    {"SetScrollbarValueDelay", Fn<&H::SetScrollbarValueDelay>},
    {"SetScrollViewBarValue", Fn<&H::SetScrollViewBarValue>},
    {"GetScrollViewBarValue", Fn<&H::GetScrollViewBarValue>},
    {"SetScrollViewBarValueDelay", Fn<&H::SetScrollViewBarValueDelay>},
    {"SetScrollRectEnable", Fn<&H::SetScrollRectEnable>},
    {"PlayAnimationByTrigger", Fn<&H::PlayAnimationByTrigger>},
    {"PlayAnimationByName", Fn<&H::PlayAnimationByName>},
    {"SetAnimTime", Fn<&H::SetAnimTime>},
    {"SetAnimSpeed", Fn<&H::SetAnimSpeed>},
    {"SkipEffect", Fn<&H::SkipEffect>},
    {"AnimatorReplay", Overload<&ReplayFrom, kReplay>},
    {"CheckAnimState", Fn<&H::CheckAnimState>},
    {"GetCurrentAnimatorStateInfo", Fn<&H::GetCurrentAnimatorStateInfo>},
    {"SetAnimationOnHide", Fn<&H::SetAnimationOnHide>},
    {"SetAnimEndEvent", Fn<&H::SetAnimEndEvent>},
    {"SetAnimationNodeAction", Fn<&H::SetAnimationNodeAction>},
    {"SetAnimationNodeAction2", Fn<&H::SetAnimationNodeAction2>},
    {"ClearAnimationNodeAction", Fn<&H::ClearAnimationNodeAction>},
    {"DrawSquare", Fn<&H::DrawSquare>},
    {"DrawTriangle", Fn<&H::DrawTriangle>},
    {"setUIDiamondGraph", Fn<&H::setUIDiamondGraph>},
    {"SetPolygonValue", Fn<&H::SetPolygonValue>},
    {"SetPolygon6Value", Fn<&H::SetPolygon6Value>},
    {"GetFormationCard", Fn<&H::GetFormationCard>},
    {"RecyleFormationCard", Fn<&H::RecyleFormationCard>},
    {nullptr, nullptr},
};

// The values are cast from the C++ enum rather than written as numbers, so reordering BtnSptSwap
// keeps scripts and C++ in step. A new enumerator still needs its own row here. The row with the
// null name ends the list.
const platform::ScriptEnumReg kBtnSptSwap[] = {
    {"Target", static_cast<double>(H::BtnSptSwap::Target)},
    {"Highlighted", static_cast<double>(H::BtnSptSwap::Highlighted)},
    {"Pressed", static_cast<double>(H::BtnSptSwap::Pressed)},
    {"Disabled", static_cast<double>(H::BtnSptSwap::Disabled)},
    {nullptr, 0},
};

}  // namespace

// Adds the layout operations together with the one class and the one enum that this family brings.
void BindUIHelperLayout(platform::ScriptVm& vm) {
  // Animator is registered with Component as its base and with a name alone, so it gets no method
  // list of its own here.
  vm.RegisterClass<platform::Animator, platform::Component>({"Animator"});
  // Adds to the table that the frame has already registered, which is why BindUIHelper calls the
  // frame before this function.
  vm.RegisterStatic("UIHelper", kLayout);
  // The dotted name puts the enum under UIHelper, so a script writes UIHelper.BtnSptSwap.Pressed.
  // The template argument ties these values to the C++ type that takes them.
  vm.RegisterEnum<H::BtnSptSwap>("UIHelper.BtnSptSwap", kBtnSptSwap);
}

}  // namespace ui
