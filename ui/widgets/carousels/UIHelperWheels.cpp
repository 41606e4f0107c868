// UIHelper doors of the wheel, the reel, the banner chooser and the snapping slider
// (declared in UIHelperCarousels.h).
#include <cmath>
#include <utility>

#include "ui/binding/ScriptBinding.h"
#include "ui/script_api/UIHelper.h"
#include "ui/widgets/carousels/BreakpointBar.h"
#include "ui/widgets/carousels/OneArmBandit.h"
#include "ui/widgets/carousels/RecruitControl.h"
#include "ui/widgets/carousels/Turntable.h"
#include "ui/widgets/carousels/UIHelperCarousels.h"

namespace ui::UIHelper {
namespace {

using platform::SceneObject;
using platform::ScriptFunction;

// A handler calling the function with no arguments while it is alive.
std::function<void()> NoArgs(ScriptFunction kLuaFunc, SceneObject* kObj) {
  // The binding is made once and shared by every copy of the returned handler, so the handler can
  // be stored and called again for later spins.
  ScriptBinding::Ptr b = ScriptBinding::Make(std::move(kLuaFunc), kObj);
  return [b] {
    if (b->IsAlive()) b->Call();
  };
}

// Common part of both play directions, which differ only in the method called. Without a reel the
// function is dropped and is not called.
void Spin(SceneObject* kObj, int index, ScriptFunction kLuaFunc, bool back) {
  auto* reel = Target<OneArmBandit>(kObj);
  if (reel == nullptr) return;
  // Installed before the spin begins, so even a spin that finishes at once reports to the new
  // function. The function given for an earlier spin is replaced here and no longer hears from the
  // reel.
  InstallReplace(reel->finishedCallback, NoArgs(std::move(kLuaFunc), kObj));
  if (back) {
    reel->PlayBack(index);
  } else {
    reel->Play(index);
  }
}

}  // namespace

void SetTurntableStart(SceneObject* kObj, ScriptFunction kLuaFunc) {
  // The handler belongs to the wheel and not to one spin: it runs at every start until another
  // registration replaces it.
  if (auto* t = Target<Turntable>(kObj))
    InstallReplace(t->onTurnStart, NoArgs(std::move(kLuaFunc), kObj));
}

void SetTurntableEnd(SceneObject* kObj, ScriptFunction kLuaFunc) {
  if (auto* t = Target<Turntable>(kObj))
    InstallReplace(t->onTurnComplete, NoArgs(std::move(kLuaFunc), kObj));
}

void StartTurntable(SceneObject* kObj, float value) {
  // Checked before the lookup, so a NaN or infinite angle does not reach the animation's end value
  // or disturb a spin in progress.
  if (!std::isfinite(value)) return;
  if (auto* t = Target<Turntable>(kObj)) t->restartTurn(value);
}

void OneArmBanditPlay(SceneObject* kObj, int index, ScriptFunction kLuaFunc) {
  Spin(kObj, index, std::move(kLuaFunc), false);
}

void OneArmBanditPlayBack(SceneObject* kObj, int index, ScriptFunction kLuaFunc) {
  Spin(kObj, index, std::move(kLuaFunc), true);
}

void OneArmBanditSetTimes(SceneObject* kObj, int times) {
  if (auto* r = Target<OneArmBandit>(kObj)) r->times = times;
}

void OneArmBanditSetDuration(SceneObject* kObj, int duration) {
  // Scripts pass a whole number here, while the reel keeps a float; a fractional duration can come
  // only from the template field.
  if (auto* r = Target<OneArmBandit>(kObj)) r->duration = static_cast<float>(duration);
}

void OneArmBanditSetPos(SceneObject* kObj, int index) {
  if (auto* r = Target<OneArmBandit>(kObj)) r->SetPosition(index, false);
}

void OABRegisterUpdateCallback(SceneObject* kObj, ScriptFunction kLuaFunc) {
  auto* r = Target<OneArmBandit>(kObj);
  if (r == nullptr) return;
  ScriptBinding::Ptr b = ScriptBinding::Make(std::move(kLuaFunc), kObj);
  // The slot object is dropped and nil is passed in its place, so the script function still gets
  // two arguments.
  InstallReplace(r->updateCallback, [b](int index, SceneObject*) {
    if (b->IsAlive()) b->Call(index, nullptr);
  });
}

void OneArmBanditStop(SceneObject* kObj, ScriptFunction kLuaFunc) {
  auto* r = Target<OneArmBandit>(kObj);
  if (r == nullptr) return;
  // The reel is stopped first, so the function runs with the spin already ended. Its handler is a
  // temporary that is called once and not stored, which leaves the reel's finishedCallback as it
  // was.
  r->Stop();
  NoArgs(std::move(kLuaFunc), kObj)();
}

void SetRecruitCount(SceneObject* kObj, int count) {
  auto* r = Target<RecruitControl>(kObj);
  // The count is checked before Initialize, so a refused call leaves the present pages alone:
  // 10000 is accepted, 10001 is not.
  if (r == nullptr || Refused("SetRecruitCount", "page count", count, kMaxCarouselObjects)) return;
  r->Initialize(count);
}

void RegisterbpBarEvent(SceneObject* kObj, ScriptFunction kLuaFunc) {
  auto* bar = Target<BreakpointBar>(kObj);
  if (bar == nullptr) return;
  ScriptBinding::Ptr b = ScriptBinding::Make(std::move(kLuaFunc), kObj);
  // Unlike the handlers from NoArgs, this one has a value to hand on, so it builds its own
  // binding.
  InstallReplace(bar->onBreakJump, [b](float value) {
    if (b->IsAlive()) b->Call(value);
  });
}

void SetBreakpointBarValue(SceneObject* kObj, float value) {
  if (auto* bar = Target<BreakpointBar>(kObj)) bar->setValue(value);
}

}  // namespace ui::UIHelper
