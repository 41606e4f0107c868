// The World's tween engine: makes tweens and steps every running one once per frame in the
// Tween phase (after the routines, before the late updates), in the order they were made.
//
//   Tween t = Tweens::Of(world).To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 0.5f);
//
// Handlers may make and kill tweens, their own included. A tween made during the Tween phase
// first steps in the next frame. Negative, zero or non-finite durations (and negative or
// non-finite delays) count as 0 with a console warning: such a tween ends in its first step.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform_api/math/Color.h"
#include "platform_api/math/Vector.h"
#include "platform_api/tween/Tween.h"
#include "platform_api/tween/TweenCore.h"

namespace platform {

class World;

class Tweens {
 public:
  explicit Tweens(World& world);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  static Tweens& Of(World& world);

  // A tween of the value that `getter` reads and `setter` writes, to `end` over `duration`
  // seconds of game time. With a target, the tween ends silently once the target is destroyed.
  Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
           float duration, TweenTarget target = {});
  Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
           float duration, TweenTarget target = {});
  Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
           float duration, TweenTarget target = {});
  Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
           float duration, TweenTarget target = {});

  // Tweens not yet killed.
  std::size_t ActiveCount() const;
  World& GetWorld() const { return m_rWorld; }

 private:
  friend class detail::TweenCore;

  template <class T>
  Tween Make(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
             TweenTarget target);
  void Adopt(const std::shared_ptr<detail::TweenCore>& core, float duration, TweenTarget target);
  void StepAll();

  World& m_rWorld;
  std::uint64_t m_uHook = 0;
  std::vector<std::shared_ptr<detail::TweenCore>> m_kTweens;
};

// Settings validation shared with the handle: a usable number of seconds (0 with a warning
// for a bad value; `bZeroWarns` also warns for 0).
float CheckedSeconds(float fSeconds, const char* what, bool bZeroWarns);

}  // namespace platform
