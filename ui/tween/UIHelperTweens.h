// UIHelper, tween family: rolling numbers, progress fills, the scrollbar glide, the floating box,
// moves onto other controls, the game notice's marquee and rest place, fill animations, the pulse
// and wave components, and pop-out / pop-in at another control's place. Each operation resolves
// its objects to components (on the object itself) and hands the tween to TweenHelper or to a
// tween component; a missing object or component does nothing. Script functions are called
// without arguments, only while alive.
#pragma once

#include <cstdint>
#include <string>

#include "platform_api/scene/SceneObject.h"
#include "platform_api/script/ScriptCore.h"

namespace ui::UIHelper {

inline constexpr float kMarqueeSpeed = 200.0f;  // UI units per second
inline constexpr float kMarqueeMargin = 100.0f;
inline constexpr float kNoticeRestOffset = 140.0f;  // rest x = offset - UI root width
inline constexpr float kMoveToTargetTime = 0.4f;
inline constexpr float kScrollbarDeadBand = 0.0001f;
inline constexpr float kScrollbarMinGlide = 0.1f;
inline constexpr const char* kUIRootName = "UIRoot";
inline constexpr const char* kRollNoticeName = "GameRollNotice";
inline constexpr const char* kNoticeLogoName = "logoImg";
inline constexpr const char* kNoticeTextName = "Text";

void SetProgressValueMoving(platform::SceneObject* kObj, float fVal, float speed);
// Stops the running progress fill even when kObj is missing, then sets the fill at once.
void SetProgressValueWithoutMoving(platform::SceneObject* kObj, float fVal);
void SetScalling(platform::SceneObject* kObj, float begineScale, float endScale, float speed);
// No glide within the dead band; otherwise |value - fValue| * speed seconds, at least 0.1.
void SetScrollbarValueMoving(platform::SceneObject* kObj, float fValue, float speed);
void SetTextValueRolling(platform::SceneObject* kObj, std::int64_t before, std::int64_t after,
                         float time);
void SetTextValueRollingWitheUnit(platform::SceneObject* kObj, std::int64_t before,
                                  std::int64_t after, float time, const std::string& unit);
// Rises by `value` from where the box is, fading, then springs back invisible.
void MovingBoxY(platform::SceneObject* kObj, float value, float time);
void DoMovingByAddValue(platform::SceneObject* kObj, float xAddValue, float yAddValue, float time,
                        platform::ScriptFunction kLuaFunc);
void MoveToTarget(platform::SceneObject* kObj, platform::SceneObject* tObj,
                  platform::ScriptFunction kLuaFunc);
void MoveToTargetWithTime(platform::SceneObject* kObj, platform::SceneObject* tObj, float time,
                          platform::ScriptFunction kLuaFunc);
// Needs an AnimCurveTarget on kObj (its curve eases the x move).
void MoveToTheTargetByCurve(platform::SceneObject* kObj, platform::SceneObject* tObj, float time,
                            platform::ScriptFunction kLuaFunc);
// The active object "GameRollNotice", or null.
platform::SceneObject* GetRollNotice();
void SetRollNoticeRunningStartPos(platform::SceneObject* kObj);
// Fits the bar, then after two end-of-frame waits runs it from x 50 to -(UI root width + bar width
// + logo width + 100) at 200 units per second. No "logoImg" child: no marquee.
void RollNoticeRunning(platform::SceneObject* kObj, bool canbeKill,
                       platform::ScriptFunction kLuaFunc);
// Fits the bar, puts it at x = 140 - UI root width and calls the function after `time` seconds.
void PutMidAndWaitSecond(platform::SceneObject* kObj, float time,
                         platform::ScriptFunction kLuaFunc);
void ClearNoticeTween();
// Filled image (radial 360 / horizontal), fill 0, then to `to` over `dua` after `delay`; no slot.
void DoFillAmount360(platform::SceneObject* kObj, float to, float dua, float delay);
void DoFillAmountBar(platform::SceneObject* kObj, float to, float dua, float delay);
void YoYoScalePlay(platform::SceneObject* gameObject);
void YoYoScalseStop(platform::SceneObject* gameObject);
void ShowAtkWave(platform::SceneObject* kObj, float middle, float value);
void CloseAtkWave(platform::SceneObject* kObj);
// Grows out of posObj's place back home, scale to (1, 1, 0).
void ShowWithePosAndAnim(platform::SceneObject* target, platform::SceneObject* posObj, float time);
// Shrinks into posObj's place; the function runs when the shrink ends.
void HideWithePosAndAnim(platform::SceneObject* target, platform::SceneObject* posObj, float time,
                         platform::ScriptFunction LuaFunc);

}  // namespace ui::UIHelper
