/*
 * Makes tweens and moves them along the World's game time. Make builds a typed core, Adopt stamps
 * it with its origin time and lists it, and StepAll, hooked into the Tween phase, steps the listed
 * cores and then drops the killed ones. A Tween handle shares its core, so the core can outlive
 * both its place in the list and the engine; bActive and pEngine tell the two cases. A handler may
 * kill or complete its own tween, so the core checks its flags again before it goes on after one.
 */
#include "platform_api/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform_api/log/Console.h"
#include "platform_api/scene/Component.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/World.h"

namespace platform {
namespace {
// Float seconds summed over frames drift by rounding; this close to a deadline counts as there.
constexpr double kDueTolerance = 1e-6;
}  // namespace

float RoundHalfEven(float f) {
  if (!std::isfinite(f)) return f;
  const float lower = std::floor(f);
  const float diff = f - lower;
  if (diff > 0.5f) return lower + 1.0f;
  if (diff < 0.5f) return lower;
  // A tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5, whose floor is the odd
  // -3, gives -2.
  return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

float EaseFraction(Ease eEase, float t) {
  switch (eEase) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
  }
  return t;
}

// bComponent is set for a null pointer too, so Gone() reports such a target as lost and Make
// returns an inactive tween; a target left unset is never gone.
TweenTarget::TweenTarget(Component* pComponent) : component(pComponent), bComponent(true) {
  if (pComponent != nullptr) object = &pComponent->GetObject();
}

bool TweenTarget::Gone() const {
  if (bComponent) {
    Component* c = component.Get();
    if (c == nullptr || c->IsDestroying()) return true;
  }
  if (object.Generation() != 0 || bComponent) {
    SceneObject* o = object.Get();
    if (o == nullptr || o->IsDestroying()) return true;
  }
  return false;
}

float CheckedSeconds(float fSeconds, const char* what, bool bZeroWarns) {
  if (std::isfinite(fSeconds) && (fSeconds > 0.0f || (fSeconds == 0.0f && !bZeroWarns))) {
    return fSeconds;
  }
  Console::LogWarning(std::string("Tween: ") + what + " " + std::to_string(fSeconds) +
                      " is not a positive number of seconds; 0 is used");
  return 0.0f;
}

// --- the core ---------------------------------------------------------------------------------

namespace detail {

double TweenCore::Now() const { return pEngine->GetWorld().GetTime().GameTime(); }

bool TweenCore::DropIfTargetGone() {
  if (!kTarget.Gone()) return false;
  bActive = false;
  return true;
}

float TweenCore::Eased(float t) const {
  if (pCurve) return pCurve->Evaluate(t);
  return EaseFraction(eEase, t);
}

void TweenCore::Begin() {
  // Set before onStart runs, so a handler that calls Complete() goes straight to Finish() instead
  // of entering Begin() again.
  bStarted = true;
  if (!bCaptured) {
    CaptureStart();
    bCaptured = true;
  }
  if (onStart) onStart();
}

void TweenCore::Step(double dNow) {
  if (!bActive || bPaused || bCompleted) return;
  if (DropIfTargetGone()) return;
  const double clock = dNow - dOrigin;
  if (!bStarted) {
    if (clock + kDueTolerance < fDelay) return;
    Begin();
    if (!bActive || bPaused || bCompleted || DropIfTargetGone()) return;
  }
  const double play = std::max(0.0, clock - fDelay);
  const double duration = fDuration;
  // Endless loops (-1) skip this. A zero duration passes at once, as 0 >= 0, so such a tween ends
  // in its first step after the delay.
  if (iLoops >= 0 && play + kDueTolerance >= duration * iLoops) {
    Finish();
    return;
  }
  float eased = 1.0f;
  if (duration > 0.0) {
    // Duration 2, three yo-yo loops, play 2.5: loop is 1 and frac 0.25; loop 1 is odd, so it runs
    // backward and the ease gets 0.75. The tolerance can leave play just short of the loop's
    // start, hence the clamp at 0.
    double loop = std::floor((play + kDueTolerance) / duration);
    if (iLoops >= 0) loop = std::min(loop, static_cast<double>(iLoops - 1));
    const float frac =
        static_cast<float>(std::clamp((play - loop * duration) / duration, 0.0, 1.0));
    const bool backward = eLoopType == LoopType::Yoyo && std::fmod(loop, 2.0) != 0.0;
    eased = Eased(backward ? 1.0f - frac : frac);
  }
  Apply(eased);
  if (onUpdate) onUpdate();
}

// The edge is written directly, not through the ease, since a curve need not end at 1. An endless
// yo-yo completed by hand goes to its end value.
void TweenCore::Finish() {
  // A yo-yo with an even number of loops ends where it started.
  ApplyEdge(eLoopType == LoopType::Yoyo && iLoops > 0 && iLoops % 2 == 0);
  if (onUpdate) onUpdate();
  if (!bActive) return;
  // Set before onComplete, so a Complete() or Kill(true) from the handler doesn't finish the tween
  // a second time.
  bCompleted = true;
  if (onComplete) onComplete();
  if (!bActive) return;
  if (bAutoKill) Kill(false);
}

void TweenCore::Complete() {
  if (!bActive || bCompleted || pEngine == nullptr) return;
  if (DropIfTargetGone()) return;
  if (!bStarted) {
    Begin();
    if (!bActive || bCompleted || DropIfTargetGone()) return;
  }
  Finish();
}

void TweenCore::Kill(bool bComplete) {
  if (!bActive || pEngine == nullptr) return;
  if (DropIfTargetGone()) return;
  if (bComplete && !bCompleted) {
    Complete();
    // With bAutoKill the completion has already killed the tween and run onKill; going on would
    // run it twice.
    if (!bActive) return;
  }
  // Cleared before onKill so that a Kill() from the handler returns at once. The handlers are
  // released later, by StepAll, as one of them may be running now.
  bActive = false;
  if (onKill) onKill();
}

void TweenCore::Pause() {
  if (!bActive || bPaused || pEngine == nullptr) return;
  bPaused = true;
  dPausedAt = Now();
}

void TweenCore::Play() {
  if (!bActive || !bPaused || pEngine == nullptr) return;
  bPaused = false;
  // Skips the paused time: origin 10, paused at 12, resumed at 15 gives origin 13, and the clock
  // goes on from 2.
  dOrigin += Now() - dPausedAt;
}

// A killed tween, auto-killed ones included, can't be replayed. The delay runs again, but a start
// value already read is kept and written back at once.
void TweenCore::Restart() {
  if (!bActive || pEngine == nullptr) return;
  if (DropIfTargetGone()) return;
  bPaused = false;
  bCompleted = false;
  bStarted = false;
  dOrigin = Now();
  if (bCaptured) ApplyEdge(true);
}

void TweenCore::Release() {
  ReleaseAccessors();
  onStart = nullptr;
  onUpdate = nullptr;
  onComplete = nullptr;
  onKill = nullptr;
}

}  // namespace detail

// --- the handle -------------------------------------------------------------------------------

void Tween::Kill(bool bComplete) {
  if (m_pCore) m_pCore->Kill(bComplete);
}
void Tween::Complete() {
  if (m_pCore) m_pCore->Complete();
}
bool Tween::IsActive() const { return m_pCore && m_pCore->bActive && m_pCore->pEngine; }
bool Tween::IsPlaying() const { return IsActive() && !m_pCore->bPaused && !m_pCore->bCompleted; }
void Tween::Pause() {
  if (m_pCore) m_pCore->Pause();
}
void Tween::Play() {
  if (m_pCore) m_pCore->Play();
}
void Tween::Restart() {
  if (m_pCore) m_pCore->Restart();
}

Tween& Tween::SetEase(Ease eEase) {
  if (m_pCore) {
    m_pCore->eEase = eEase;
    m_pCore->pCurve.reset();
  }
  return *this;
}
Tween& Tween::SetEase(AnimationCurve curve) {
  if (m_pCore) m_pCore->pCurve = std::make_shared<const AnimationCurve>(std::move(curve));
  return *this;
}
Tween& Tween::SetDelay(float fSeconds) {
  if (m_pCore) {
    m_pCore->fDelay = CheckedSeconds(fSeconds, "delay", false);
    // A delayed tween reads its start value when the delay ends.
    if (!m_pCore->bStarted && m_pCore->fDelay > 0.0f) m_pCore->bCaptured = false;
  }
  return *this;
}
Tween& Tween::SetLoops(int iLoops, LoopType eType) {
  if (m_pCore) {
    // -5 becomes -1 (endless) and 0 becomes 1, so a count set here is never 0.
    m_pCore->iLoops = iLoops < 0 ? -1 : std::max(iLoops, 1);
    m_pCore->eLoopType = eType;
  }
  return *this;
}
// Rounding applies to the written start and end values as well: an end of 2.5 lands on 2.
Tween& Tween::SetSnapping(bool bSnap) {
  if (m_pCore) m_pCore->bSnap = bSnap;
  return *this;
}
Tween& Tween::SetAutoKill(bool bAutoKill) {
  if (m_pCore) m_pCore->bAutoKill = bAutoKill;
  return *this;
}
Tween& Tween::OnStart(Handler fn) {
  // A killed tween takes no handler: it would never run, and could keep its captures alive as long
  // as the handle.
  if (m_pCore && m_pCore->bActive) m_pCore->onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(Handler fn) {
  if (m_pCore && m_pCore->bActive) m_pCore->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(Handler fn) {
  if (m_pCore && m_pCore->bActive) m_pCore->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(Handler fn) {
  if (m_pCore && m_pCore->bActive) m_pCore->onKill = std::move(fn);
  return *this;
}
float Tween::Duration() const { return m_pCore ? m_pCore->fDuration : 0.0f; }
float Tween::Delay() const { return m_pCore ? m_pCore->fDelay : 0.0f; }
int Tween::Loops() const { return m_pCore ? m_pCore->iLoops : 0; }

// --- the engine -------------------------------------------------------------------------------

Tweens::Tweens(World& world) : m_rWorld(world) {
  m_uHook = world.AddFrameHook(FramePhase::Tween, [this] { StepAll(); });
}

Tweens::~Tweens() {
  m_rWorld.RemoveFrameHook(m_uHook);
  // The World is going: running tweens end without handlers.
  for (auto& core : m_kTweens) {
    core->bActive = false;
    // Handles may outlive the engine; the null makes their calls return before Now() would use it.
    core->pEngine = nullptr;
    core->Release();
  }
}

Tweens& Tweens::Of(World& world) { return world.Service<Tweens>(); }

std::size_t Tweens::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_kTweens.begin(), m_kTweens.end(), [](const auto& c) { return c->bActive; }));
}

void Tweens::Adopt(const std::shared_ptr<detail::TweenCore>& core, float duration,
                   TweenTarget target) {
  core->pEngine = this;
  core->kTarget = std::move(target);
  core->fDuration = CheckedSeconds(duration, "duration", true);
  core->dOrigin = m_rWorld.GetTime().GameTime();
  core->iBornFrame = m_rWorld.GetTime().FrameCount();
  // Counts on FramePhase being ordered by time in the frame. A tween made in the late updates of
  // frame 7 first steps in frame 8; one made before the Tween phase steps in the same frame.
  core->bBornLate = m_rWorld.Phase() >= FramePhase::Tween;
  m_kTweens.push_back(core);
}

template <class T>
Tween Tweens::Make(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                   TweenTarget target) {
  auto core =
      std::make_shared<detail::ValueTweenCore<T>>(std::move(getter), std::move(setter), end);
  Adopt(core, duration, std::move(target));
  if (core->kTarget.Gone()) {
    core->bActive = false;
  } else {
    core->CaptureNow();
  }
  return Tween(core);
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration, TweenTarget target) {
  return Make<float>(std::move(getter), std::move(setter), end, duration, std::move(target));
}
Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                 float duration, TweenTarget target) {
  return Make<Vector2>(std::move(getter), std::move(setter), end, duration, std::move(target));
}
Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                 float duration, TweenTarget target) {
  return Make<Vector3>(std::move(getter), std::move(setter), end, duration, std::move(target));
}
Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                 float duration, TweenTarget target) {
  return Make<Color>(std::move(getter), std::move(setter), end, duration, std::move(target));
}

void Tweens::StepAll() {
  const double now = m_rWorld.GetTime().GameTime();
  const std::int64_t frame = m_rWorld.GetTime().FrameCount();
  // Handlers may add tweens (appended, not stepped before the next frame) but nothing is
  // removed while stepping, so indexes stay valid.
  const std::size_t n = m_kTweens.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A handler that adds a tween may reallocate the vector; the core itself doesn't move, so this
    // pointer holds where a reference to the element would not.
    detail::TweenCore* core = m_kTweens[i].get();
    if (!core->bActive || (core->bBornLate && core->iBornFrame == frame)) continue;
    try {
      core->Step(now);
    } catch (const std::exception& e) {
      Console::LogException(std::string("Tween handler threw: ") + e.what());
    } catch (...) {
      Console::LogException("Tween handler threw an unknown exception");
    }
  }
  // erase_if keeps the order, so the remaining tweens go on stepping in the order they were made.
  std::erase_if(m_kTweens, [](const std::shared_ptr<detail::TweenCore>& c) {
    if (c->bActive) return false;
    c->Release();
    return true;
  });
}

}  // namespace platform
