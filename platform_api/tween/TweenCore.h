// Inside of a tween: its clock, settings, handlers and the typed value it drives. Tween (the
// handle) and Tweens (the stepping service) share it; nothing else needs this header.
//
// Time: the play clock is game time minus `dOrigin` (creation or restart, moved on by pauses).
// The delay runs first; the start value is read at creation, or when the delay ends for a
// delayed tween; the tween completes in the first step whose play clock reaches
// delay + loops * duration (within 1 microsecond).
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform_api/anim/AnimationCurve.h"
#include "platform_api/core/Object.h"
#include "platform_api/math/Color.h"
#include "platform_api/math/Vector.h"
#include "platform_api/tween/Tween.h"

namespace platform {

class Component;
class SceneObject;
class Tweens;

// What a tween writes to: when it is destroyed (or being destroyed), the tween is dropped
// without running its handlers and never writes again.
struct TweenTarget {
  Ref<SceneObject> object;
  Ref<Component> component;

  TweenTarget() = default;
  TweenTarget(SceneObject* pObject) : object(pObject) {}
  TweenTarget(Component* pComponent);
  // Set and no longer there.
  bool Gone() const;

 private:
  bool bComponent = false;
};

// Rounds to the nearest whole number, halves to the even neighbour.
float RoundHalfEven(float f);

namespace detail {

inline float LerpValue(float a, float b, float f) { return a + (b - a) * f; }
inline Vector2 LerpValue(Vector2 a, Vector2 b, float f) {
  return {LerpValue(a.x, b.x, f), LerpValue(a.y, b.y, f)};
}
inline Vector3 LerpValue(Vector3 a, Vector3 b, float f) {
  return {LerpValue(a.x, b.x, f), LerpValue(a.y, b.y, f), LerpValue(a.z, b.z, f)};
}
inline Color LerpValue(Color a, Color b, float f) {
  return {LerpValue(a.r, b.r, f), LerpValue(a.g, b.g, f), LerpValue(a.b, b.b, f),
          LerpValue(a.a, b.a, f)};
}
inline float SnapValue(float v) { return RoundHalfEven(v); }
inline Vector2 SnapValue(Vector2 v) { return {RoundHalfEven(v.x), RoundHalfEven(v.y)}; }
inline Vector3 SnapValue(Vector3 v) {
  return {RoundHalfEven(v.x), RoundHalfEven(v.y), RoundHalfEven(v.z)};
}
inline Color SnapValue(Color v) {
  return {RoundHalfEven(v.r), RoundHalfEven(v.g), RoundHalfEven(v.b), RoundHalfEven(v.a)};
}

class TweenCore {
 public:
  using Handler = Tween::Handler;

  virtual ~TweenCore() = default;

  // One step at game time `dNow` (the Tween phase).
  void Step(double dNow);
  void Complete();
  void Kill(bool bComplete);
  void Pause();
  void Play();
  void Restart();
  // Drops what the tween holds (accessors, handlers); the engine calls it once the tween is
  // killed and no handler of it runs.
  void Release();

  Tweens* pEngine = nullptr;  // null once the engine is gone
  TweenTarget kTarget;
  double dOrigin = 0.0;
  double dPausedAt = 0.0;
  std::int64_t iBornFrame = 0;  // a tween made in or after the Tween phase of this frame waits
  bool bBornLate = false;       // for the next frame
  float fDuration = 0.0f;
  float fDelay = 0.0f;
  int iLoops = 1;
  LoopType eLoopType = LoopType::Restart;
  Ease eEase = Ease::OutQuad;
  std::shared_ptr<const AnimationCurve> pCurve;
  bool bSnap = false;
  bool bAutoKill = true;
  bool bActive = true;
  bool bPaused = false;
  bool bStarted = false;   // the delay is over
  bool bCaptured = false;  // the start value is read
  bool bCompleted = false;
  Handler onStart;
  Handler onUpdate;
  Handler onComplete;
  Handler onKill;

 protected:
  virtual void CaptureStart() = 0;
  virtual void Apply(float fEased) = 0;
  // The exact start or end value.
  virtual void ApplyEdge(bool bAtStart) = 0;
  virtual void ReleaseAccessors() = 0;

 private:
  double Now() const;
  // Drops the tween silently when its target is gone; true when it is.
  bool DropIfTargetGone();
  void Begin();
  void Finish();
  float Eased(float t) const;
};

template <class T>
class ValueTweenCore final : public TweenCore {
 public:
  ValueTweenCore(std::function<T()> getter, std::function<void(T)> setter, T end)
      : m_kGetter(std::move(getter)), m_kSetter(std::move(setter)), m_kEnd(end) {}

  void CaptureNow() {
    CaptureStart();
    bCaptured = true;
  }

 protected:
  void CaptureStart() override {
    if (m_kGetter) m_kStart = m_kGetter();
  }
  void Apply(float fEased) override { Write(LerpValue(m_kStart, m_kEnd, fEased)); }
  void ApplyEdge(bool bAtStart) override { Write(bAtStart ? m_kStart : m_kEnd); }
  void ReleaseAccessors() override {
    m_kGetter = nullptr;
    m_kSetter = nullptr;
  }

 private:
  void Write(T v) {
    if (bSnap) v = SnapValue(v);
    if (m_kSetter) m_kSetter(v);
  }
  std::function<T()> m_kGetter;
  std::function<void(T)> m_kSetter;
  T m_kStart{};
  T m_kEnd;
};

}  // namespace detail
}  // namespace platform
