#include "platform_api/tween/TweenShortcuts.h"

#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/Transform.h"
#include "platform_api/scene/World.h"
#include "platform_api/tween/Tweens.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/RectTransform.h"

namespace platform {
namespace {

// The accessors hold weak handles and check them, so a stale closure never touches a dead
// target (the engine also drops the tween first).
template <class T>
T* Live(const Ref<T>& ref) {
  return ref.Get();
}

Tweens& EngineOf(SceneObject& o) { return Tweens::Of(o.GetWorld()); }

}  // namespace

Tween TweenAnchoredPosition(RectTransform& rect, Vector2 end, float duration) {
  Ref<RectTransform> r(&rect);
  return Tweens::Of(rect.GetWorld())
      .To([r]() -> Vector2 { return Live(r) ? r->AnchoredPosition() : Vector2{}; },
          [r](Vector2 v) {
            if (Live(r)) r->SetAnchoredPosition(v);
          },
          end, duration, TweenTarget(&rect));
}

Tween TweenAnchoredX(RectTransform& rect, float end, float duration) {
  Ref<RectTransform> r(&rect);
  return Tweens::Of(rect.GetWorld())
      .To([r]() -> float { return Live(r) ? r->AnchoredPosition().x : 0.0f; },
          [r](float x) {
            if (Live(r)) r->SetAnchoredPosition({x, r->AnchoredPosition().y});
          },
          end, duration, TweenTarget(&rect));
}

Tween TweenLocalPosition(Transform& transform, Vector3 end, float duration) {
  Ref<SceneObject> o(&transform.GetObject());
  return EngineOf(transform.GetObject())
      .To([o]() -> Vector3 { return Live(o) ? o->GetTransform().LocalPosition() : Vector3{}; },
          [o](Vector3 v) {
            if (Live(o)) o->GetTransform().SetLocalPosition(v);
          },
          end, duration, TweenTarget(&transform.GetObject()));
}

Tween TweenLocalX(Transform& transform, float end, float duration) {
  Ref<SceneObject> o(&transform.GetObject());
  return EngineOf(transform.GetObject())
      .To([o]() -> float { return Live(o) ? o->GetTransform().LocalPosition().x : 0.0f; },
          [o](float x) {
            if (!Live(o)) return;
            Vector3 p = o->GetTransform().LocalPosition();
            p.x = x;
            o->GetTransform().SetLocalPosition(p);
          },
          end, duration, TweenTarget(&transform.GetObject()));
}

Tween TweenLocalY(Transform& transform, float end, float duration) {
  Ref<SceneObject> o(&transform.GetObject());
  return EngineOf(transform.GetObject())
      .To([o]() -> float { return Live(o) ? o->GetTransform().LocalPosition().y : 0.0f; },
          [o](float y) {
            if (!Live(o)) return;
            Vector3 p = o->GetTransform().LocalPosition();
            p.y = y;
            o->GetTransform().SetLocalPosition(p);
          },
          end, duration, TweenTarget(&transform.GetObject()));
}

Tween TweenPosition(Transform& transform, Vector3 end, float duration) {
  Ref<SceneObject> o(&transform.GetObject());
  return EngineOf(transform.GetObject())
      .To([o]() -> Vector3 { return Live(o) ? o->GetTransform().Position() : Vector3{}; },
          [o](Vector3 v) {
            if (Live(o)) o->GetTransform().SetPosition(v);
          },
          end, duration, TweenTarget(&transform.GetObject()));
}

Tween TweenLocalScale(Transform& transform, Vector3 end, float duration) {
  Ref<SceneObject> o(&transform.GetObject());
  return EngineOf(transform.GetObject())
      .To([o]() -> Vector3 { return Live(o) ? o->GetTransform().LocalScale() : Vector3{}; },
          [o](Vector3 v) {
            if (Live(o)) o->GetTransform().SetLocalScale(v);
          },
          end, duration, TweenTarget(&transform.GetObject()));
}

Tween TweenLocalRotation(Transform& transform, Vector3 endEuler, float duration) {
  Ref<SceneObject> o(&transform.GetObject());
  return EngineOf(transform.GetObject())
      .To([o]() -> Vector3 { return Live(o) ? o->GetTransform().LocalEulerAngles() : Vector3{}; },
          [o](Vector3 v) {
            if (Live(o)) o->GetTransform().SetLocalEulerAngles(v);
          },
          endEuler, duration, TweenTarget(&transform.GetObject()));
}

Tween TweenFill(Image& image, float end, float duration) {
  Ref<Image> i(&image);
  return Tweens::Of(image.GetWorld())
      .To([i]() -> float { return Live(i) ? i->fillAmount : 0.0f; },
          [i](float v) {
            if (Live(i)) i->fillAmount = v;
          },
          end, duration, TweenTarget(&image));
}

}  // namespace platform
