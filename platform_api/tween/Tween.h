// Tweens: a value of a target driven from its start to an end value over game time. A Tween is a
// handle shared by whoever keeps it; it stays safe to use after the tween ended (every call
// then does nothing). Tweens are made and stepped by Tweens::Of(world) (Tweens.h).
//
//   Tween t = TweenLocalScale(transform, {1, 1, 1}, 0.1f);
//   t.SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnKill([] { ... });
//
// Settings apply from the next step; a tween first steps in the Tween phase of the frame that
// made it (made during that phase or later: the next frame's).
#pragma once

#include <functional>
#include <memory>

#include "platform_api/anim/AnimationCurve.h"

namespace platform {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,  // the default
  InOutQuad,
};

// The eased fraction of a linear fraction t in [0, 1].
float EaseFraction(Ease eEase, float t);

enum class LoopType {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // odd loops run forward, even loops back
};

namespace detail {
class TweenCore;
}

class Tween {
 public:
  using Handler = std::function<void()>;

  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : m_pCore(std::move(core)) {}

  // Ends the tween: with `complete`, as Complete() would first. OnKill runs (OnComplete only
  // when completing). A killed or finished tween is left alone.
  void Kill(bool bComplete = false);
  // Jumps to the final value, runs OnUpdate and OnComplete, then (auto-kill) OnKill.
  void Complete();
  // Not yet killed (a completed tween without auto-kill stays active).
  bool IsActive() const;
  // Active, not paused and not completed.
  bool IsPlaying() const;
  void Pause();
  void Play();
  // Back to the start value at once, then delay and loops anew (also after completion while
  // the tween is still active).
  void Restart();

  Tween& SetEase(Ease eEase);
  // The curve's value at the linear fraction is the eased fraction.
  Tween& SetEase(AnimationCurve curve);
  Tween& SetDelay(float fSeconds);
  // `iLoops` plays of the duration; -1 loops endlessly; 0 counts as 1.
  Tween& SetLoops(int iLoops, LoopType eType = LoopType::Restart);
  // Written values are rounded to whole numbers, halves to even.
  Tween& SetSnapping(bool bSnap);
  // On (the default): the tween is killed once complete, so OnKill follows OnComplete.
  Tween& SetAutoKill(bool bAutoKill);
  Tween& OnStart(Handler fn);     // when it first starts playing (after the delay)
  Tween& OnUpdate(Handler fn);    // after every step that wrote the value
  Tween& OnComplete(Handler fn);  // once the last loop ended (never for endless loops)
  Tween& OnKill(Handler fn);      // when killed, also by auto-kill

  float Duration() const;
  float Delay() const;
  int Loops() const;

  explicit operator bool() const { return IsActive(); }
  friend bool operator==(const Tween& a, const Tween& b) { return a.m_pCore == b.m_pCore; }

 private:
  std::shared_ptr<detail::TweenCore> m_pCore;
};

}  // namespace platform
