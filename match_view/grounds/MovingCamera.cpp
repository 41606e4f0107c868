/*
 * Runs position and rotation as two parallel tweens of equal length, with completion tied to the
 * position tween alone.
 */
#include "match_view/grounds/MovingCamera.h"

#include <utility>

#include "platform_api/scene/SceneObject.h"
#include "platform_api/tween/TweenShortcuts.h"

namespace matchview {

void MovingCamera::KillTweens() {
  posTween.Kill();
  rotTween.Kill();
}

void MovingCamera::MoveTo() {
  KillTweens();
  platform::Transform& t = GetTransform();
  // The callback holds a Ref, not this, since the component may be destroyed before the tween
  // completes.
  platform::Ref<MovingCamera> self(this);
  posTween = platform::TweenPosition(t, targetPos, Speed);
  posTween.OnComplete([self] {
    MovingCamera* m = self.Get();
    if (m == nullptr) return;
    // Cleared before the call, so the callback can store a new CompleteCb and start another move.
    VoidDelegate cb = std::exchange(m->CompleteCb, nullptr);
    if (cb) cb();
  });
  rotTween = platform::TweenRotation(t, targetRotation, Speed);
}

void MovingCamera::StopTween() {
  KillTweens();
  CompleteCb = nullptr;
}

void MovingCamera::OnDestroy() { StopTween(); }

}  // namespace matchview
