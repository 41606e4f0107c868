// TweenHelper: the one object through which the menus animate controls and defer work by frames
// or seconds. It owns six tween slots; an operation with a slot first kills the tween held there
// (its kill handler runs, its completion handler does not), then stores the tween it makes, so a
// new request of a kind cancels the running one of that kind. Routines always run on the
// instance, so they go on when the object that asked is hidden or destroyed.
//
// Nothing here is bound for scripts: script functions arrive as platform::ScriptFunction and are
// called (without arguments) only while alive.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform_api/anim/AnimationCurve.h"
#include "platform_api/math/Vector.h"
#include "platform_api/routine/Routine.h"
#include "platform_api/scene/Component.h"
#include "platform_api/script/ScriptCore.h"
#include "platform_api/tween/Tween.h"

namespace platform {
class Image;
class LayoutGroup;
class RectTransform;
class SceneObject;
class Scrollbar;
class Text;
class World;
}  // namespace platform

namespace ui {

// Calls a script function when it is alive (the reference exists and its number is above 0).
void CallIfAlive(const platform::ScriptFunction& fn);

class TweenHelper : public platform::Component {
 public:
  using Action = std::function<void()>;

  // The instance of the current World: the one in the scene, else made on its own object
  // "TweenHelper" that survives scene loads.
  static TweenHelper& Instance();
  static TweenHelper& Instance(platform::World& world);

  platform::Tween rollNoticeTween;  // the marquee and every move to a target
  platform::Tween expValueTween;    // the animated progress fill
  platform::Tween numRollingTween;  // the rolling number of a text
  platform::Tween boxYTween;        // the rise of a floating box
  platform::Tween alphaTween;       // the fade of that box
  platform::Tween barTween;         // the animated scrollbar value
  float noticeProtectTime = 1.0f;   // delay of the early call of a killable marquee

  // The marquee: pivot (0, 0.5), anchored (50, 0), then to (endValue, 0) over `time`; at the end
  // back to (50, 0) and `fn`. Killable: `fn` also runs noticeProtectTime after the start (that
  // call survives a later kill).
  void RollNoticeRunning(platform::RectTransform* target, float endValue, float time,
                         bool canbeKill, platform::ScriptFunction fn);
  void ClearNoticeTween();
  // Pivot (0, 0.5), anchored x `xValue`, then `fn` after `time` seconds.
  void PutMidAndWaitSecond(platform::RectTransform* target, float time, float xValue,
                           platform::ScriptFunction fn);
  // Local position to (x, y, 0), linear; `fn` at the end.
  void MoveToTheTarget(platform::RectTransform* target, platform::Vector2 tPoint, float time,
                       platform::ScriptFunction fn);
  // Local y with the default ease (held by no slot) and local x with `curve` as its ease (held,
  // `fn` at its end). No curve: the default ease.
  void MoveToTheTargetByCurve(platform::RectTransform* target, platform::Vector2 tPoint, float time,
                              platform::ScriptFunction fn, const platform::AnimationCurve* curve);
  // Fill amount to `value`, from the current fill, or from 0 when that is above `value`.
  void SetProgressValueMoving(platform::Image* tImage, float value, float time);
  void StopProgressTween();
  // The text counts from `before` to `after` (single precision, truncated); its end text (also
  // when killed) is the exact `after`.
  void SetTextValueRolling(platform::Text* tText, std::int64_t before, std::int64_t after,
                           float time);
  // The same; from 999999 up the text is value / 10000 followed by `unit`.
  void SetTextValueRollingWitheUnit(platform::Text* tText, std::int64_t before, std::int64_t after,
                                    float time, std::string unit);
  // Local scale (v, v, 1) from `begineScale` to `endScale` over `speed` seconds; no slot.
  void SetScalling(platform::SceneObject* kObj, float begineScale, float endScale, float speed);
  // The box rises to anchored y `value` while its canvas group (if any) fades from 1 to 0; at
  // the end or when killed it jumps back to where it started, invisible.
  void MovingBoxY(platform::RectTransform* tObj, float value, float time);
  // The bar's value to `value`; the end and a kill both leave it exactly at `value`.
  void MovingScrollBar(platform::Scrollbar* bar, float value, float time);

  // Routines on this instance.
  platform::RoutineId WaitSecnodToDo(float time, Action action);  // game seconds, then action
  platform::RoutineId WaitFrameToDo(Action action);  // two end-of-frame waits, then action
  static void WaitFarmDoFunc(Action action);         // WaitFrameToDo on the instance
  // Two end-of-frame waits, then an immediate layout rebuild of the group's rectangle.
  platform::RoutineId WaitFrameUpdatLayout(platform::LayoutGroup* group);
  static void framUpdatLayoutGroup(platform::SceneObject* kobj);
  // The group off, one end-of-frame wait, on, two more end-of-frame waits, then the action.
  platform::RoutineId UpdateLayoutAndDoFunc(platform::LayoutGroup* group, Action action);
  // No layout group on kobj: nothing, and the action never runs.
  static void framUpdatLayoutGroupAndDoFunc(platform::SceneObject* kobj, Action action);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace ui
