// UIHelper, layout family: toggles, buttons, sliders and dropdowns; transforms and layout
// rectangles; layout rebuilds and canvas groups; scroll positions (some set after two end-of-frame
// waits on TweenHelper); mesh shapes, the chart graphics and the formation-card pool.
#pragma once

#include <string>
#include <vector>

#include "platform_api/math/Vector.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/script/ScriptCore.h"
#include "ui/script_api/UIHelper.h"

namespace platform {
class Animator;
class RectTransform;
}  // namespace platform

namespace ui::UIHelper {

// Which sprite of a sprite-swap button SetButtonSpriteSwap replaces. Target (and any value
// outside 1..4) leaves the sprite state as it is: the target graphic's sprite is SetButtonImage's.
enum class BtnSptSwap { Target = 1, Highlighted = 2, Pressed = 3, Disabled = 4 };

// --- toggles, buttons, sliders, dropdowns ---
bool GetToggleIsOn(platform::SceneObject* kObj);
// The value (raising the toggle's event when it changes), then the toggle off and on again.
void SetToggleIsOn(platform::SceneObject* kObj, bool isOn);
// The value and the component's enabled flag.
void SetToggleEnabled(platform::SceneObject* kObj, bool enabled);
void SetToggleInteractable(platform::SceneObject* kObj, bool interactable);
void SetToggleGroup(platform::SceneObject* kObj, platform::SceneObject* gObj);
void SetButtonInteractable(platform::SceneObject* kObj, bool interactable);
void SetButtonAble(platform::SceneObject* kObj, bool able);
// Id 0 does nothing; another becomes m_AudioID of the object's button sound (added when missing).
void AddButtonClickEvent(platform::SceneObject* kObj, int audioClip);
// Sprite-swap buttons only; the sprite by resource name.
void SetButtonSpriteSwap(platform::SceneObject* kObj, const std::string& strName, int typeIndex);
void SetButtonImage(platform::SceneObject* kObj, const std::string& strName);
void SetSliderValue(platform::SceneObject* kObj, float fVal);
// Selects the new option (raising the dropdown's event) when text equals textDst.
void AddDropdownOption(platform::SceneObject* kObj, const std::string& text,
                       const std::string& textDst);
// Indexes outside the options (negative ones too) change nothing.
void RemoveDropdownOption(platform::SceneObject* kObj, int index);
// Below the count: that option's text (the caption is not refreshed). At or past it: appended as
// AddDropdownOption(text, " "). Negative: nothing.
void UpdateDropdownText(platform::SceneObject* kObj, int index, const std::string& text);

// --- transforms and layout rectangles ---
// Keeps the world placement; obj needs a layout rectangle.
void SetParent(platform::SceneObject* obj, platform::SceneObject* parent);
// Local position, rotation, scale, anchored 2D and 3D position, minimum and maximum offset.
void SetTransform(platform::SceneObject* kObj, platform::RectTransform* transform);
void SetLocalPosition(platform::SceneObject* kObj, platform::Vector3 pos);
void SetRotation(platform::SceneObject* kObj, platform::Vector3 rotation);  // Euler degrees
void SetLocalScaleValue(platform::SceneObject* kObj, float x, float y, float z);
void PutObjIntTail(platform::SceneObject* kObj);
void PutObjInHead(platform::SceneObject* kObj);
void PutObjInIndex(platform::SceneObject* kObj, int index);  // clamped to the siblings
float GetObjWidth(platform::SceneObject* kObj);
float GetObjHeight(platform::SceneObject* kObj);
// Size delta (rectangle width, height): stretched anchors widen by what they span.
void SetObjHeight(platform::SceneObject* kObj, float height);
// Resizes keeping the pivot point in place, for fixed and stretched anchors alike.
void SetRectTrSize(platform::RectTransform* tr, platform::Vector2 newSize);
void ChangeAnchors(platform::SceneObject* kObj, float minX, float minY, float maxX, float maxY);
void ChangeOffset(platform::SceneObject* kObj, float left, float bottom, float right, float top);
// The object and its whole subtree, inactive objects included, children first. An unknown name
// changes nothing and writes one console warning.
void SetUILayer(platform::SceneObject* kObj, const std::string& layerStr);
// The HUD object's Follow3DObject follows kTarget; either object or the component missing: nothing.
void SetHUDTarget(platform::SceneObject* kHUDObj, platform::SceneObject* kTarget);

// --- layouts and canvas groups ---
// The content size fitter's horizontal then vertical pass at once, then the object off and on.
void SetSizeFitter(platform::SceneObject* kObj);
void updatePanelLayout(platform::SceneObject* kObj);
void UpdateLayoutImmediate(platform::SceneObject* kobj);
void updatePanelLayoutAndSetBarValue(platform::SceneObject* kObj, platform::SceneObject* barObj,
                                     float value);
void SetLayoutPadding(platform::SceneObject* kObj, int left, int right, int top, int bottom);
void SetLayoutSpacing(platform::SceneObject* kObj, int x, int y);
void RemoveCanvasGroup(platform::SceneObject* obj);
void SetCanvasGroupAlpha(platform::SceneObject* obj, float value);

// --- scroll values ---
float GetScrollbarValue(platform::SceneObject* kObj);
void SetScrollbarValue(platform::SceneObject* kObj, float fValue);
// Writes the value to the console (information), sets it after two end-of-frame waits.
void SetScrollbarValueDelay(platform::SceneObject* kObj, float fValue);
// Vertical position when the scroll rect scrolls vertically, else horizontal, else nothing.
void SetScrollViewBarValue(platform::SceneObject* kObj, float fValue);
// The same choice; -1 when it scrolls neither way or the object or scroll rect is missing.
float GetScrollViewBarValue(platform::SceneObject* kObj);
// After two end-of-frame waits: the value of the scroll rect's vertical scrollbar, if it has one.
void SetScrollViewBarValueDelay(platform::SceneObject* kObj, float fValue);
void SetScrollRectEnable(platform::SceneObject* kObj, bool enable);

// --- animation controllers ---
void PlayAnimationByTrigger(platform::SceneObject* kObj, const std::string& trigger);
// The state from its start, on the first layer holding it.
void PlayAnimationByName(platform::SceneObject* kObj, const std::string& name);
// Plays the state from its start and advances the controller by `time` seconds at once.
void SetAnimTime(platform::SceneObject* kObj, const std::string& name, float time);
// Every active animation controller on the object and below it.
void SetAnimSpeed(platform::SceneObject* kObj, float speed);
// Speed 100, then every active particle system on the object and below it stops.
void SkipEffect(platform::SceneObject* kObj);
// Plays the state named like the first clip layer 0 plays, on the first layer holding it, from
// normalised time norS (0 in the second form); nothing while layer 0 plays no clip.
void AnimatorReplay(platform::SceneObject* obj, float norS);
void AnimatorReplay(platform::SceneObject* obj);
// Whether the first clip layer 0 plays is named `State`.
bool CheckAnimState(platform::SceneObject* obj, const std::string& State);
// Normalised time of the layer's current state (the whole part counts the loops done); 0 when
// the controller or the state is missing.
float GetCurrentAnimatorStateInfo(platform::Animator* obj, int layerIndex);

// --- animation events ---
// Replace the handlers of the object's AnimEvent (not added when missing) by bindings calling the
// function without arguments. The hide handler is shared: the later of the first two calls wins.
void SetAnimationOnHide(platform::SceneObject* kObj, platform::ScriptFunction kLuaFunc);
void SetAnimEndEvent(platform::SceneObject* kObj, platform::ScriptFunction kLuaFunc);
void SetAnimationNodeAction(platform::SceneObject* kObj, platform::ScriptFunction kLuaFunc);
void SetAnimationNodeAction2(platform::SceneObject* kObj, platform::ScriptFunction kLuaFunc);
void ClearAnimationNodeAction(platform::SceneObject* kObj);

// --- meshes, charts, formation cards ---
void DrawSquare(platform::SceneObject* kObj, const std::vector<platform::Vector3>& vector3);
void DrawTriangle(platform::SceneObject* kObj, const std::vector<platform::Vector3>& vector3);
// The diamond chart's corners from x[0..3]; a shorter array writes what it has.
void setUIDiamondGraph(platform::SceneObject* kObj, const std::vector<float>& x);
// The first five vertex distances of the polygon chart, as given, not redrawn.
void SetPolygonValue(platform::SceneObject* kObj, float a, float b, float c, float d, float e);
// The first six, each capped at 1, then the object off and on so the chart is redrawn.
void SetPolygon6Value(platform::SceneObject* kObj, float a, float b, float c, float d, float e,
                      float f);
// A card from the shared pool; null while there is no pool.
platform::SceneObject* GetFormationCard();
// Back into the pool; without a pool the card is destroyed.
void RecyleFormationCard(platform::SceneObject* kObj);

}  // namespace ui::UIHelper
