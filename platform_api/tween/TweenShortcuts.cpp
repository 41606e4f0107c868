/*
 * Turns a property of a transform or UI component into a getter and a setter closure and hands
 * both to the World's Tweens engine, which reads the start through the getter and writes each step
 * through the setter. Transform properties go through OnTransform and are tied to the scene
 * object; UI properties are tied to the component itself. The getter runs as the tween is made,
 * and again when a delay set afterwards ends.
 */
#include "platform_api/tween/TweenShortcuts.h"

#include <memory>

#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/Transform.h"
#include "platform_api/scene/World.h"
#include "platform_api/tween/Tweens.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/Graphic.h"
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

// A tween of a transform property; the accessors reach the transform through a weak handle of
// its object.
template <class T, class Get, class Set>
Tween OnTransform(Transform& transform, Get get, Set set, T end, float duration) {
  SceneObject& obj = transform.GetObject();
  Ref<SceneObject> o(&obj);
  return Tweens::Of(obj.GetWorld())
      .To(std::function<T()>([o, get]() -> T { return Live(o) ? get(o->GetTransform()) : T{}; }),
          std::function<void(T)>([o, set](T v) {
            if (Live(o)) set(o->GetTransform(), v);
          }),
          end, duration, TweenTarget(&obj));
}

}  // namespace

// With a component as target the tween ends when either the component or its object is destroyed;
// the transform tweens watch only the object.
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
  return OnTransform<Vector3>(
      transform, [](const Transform& t) { return t.LocalPosition(); },
      [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, end, duration);
}

Tween TweenLocalX(Transform& transform, float end, float duration) {
  return OnTransform<float>(
      transform, [](const Transform& t) { return t.LocalPosition().x; },
      [](Transform& t, float x) {
        // y and z are read afresh at each write, so this can run beside TweenLocalY on the same
        // transform; values kept from creation would undo the other tween's steps.
        t.SetLocalPosition({x, t.LocalPosition().y, t.LocalPosition().z});
      },
      end, duration);
}

Tween TweenLocalY(Transform& transform, float end, float duration) {
  return OnTransform<float>(
      transform, [](const Transform& t) { return t.LocalPosition().y; },
      [](Transform& t, float y) {
        t.SetLocalPosition({t.LocalPosition().x, y, t.LocalPosition().z});
      },
      end, duration);
}

Tween TweenPosition(Transform& transform, Vector3 end, float duration) {
  return OnTransform<Vector3>(
      transform, [](const Transform& t) { return t.Position(); },
      [](Transform& t, Vector3 v) { t.SetPosition(v); }, end, duration);
}

Tween TweenLocalScale(Transform& transform, Vector3 end, float duration) {
  return OnTransform<Vector3>(
      transform, [](const Transform& t) { return t.LocalScale(); },
      [](Transform& t, Vector3 v) { t.SetLocalScale(v); }, end, duration);
}

// Each axis is interpolated as a plain number from what LocalEulerAngles() reads: from 350 to 10,
// the halfway value is 180, not 0.
Tween TweenLocalRotation(Transform& transform, Vector3 endEuler, float duration) {
  return OnTransform<Vector3>(
      transform, [](const Transform& t) { return t.LocalEulerAngles(); },
      [](Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); }, endEuler, duration);
}

Tween TweenRotation(Transform& transform, Vector3 endEuler, float duration) {
  // A fraction from 0 to 1 drives the turn; reading the start value records the rotation the
  // turn starts from.
  struct Turn {
    Quaternion from;
    Quaternion to;
  };
  // Both closures must see the same Turn: the getter fills in `from` and the setter reads it.
  // Captured by value, each would hold its own copy and the setter would turn from a default
  // rotation.
  auto turn = std::make_shared<Turn>();
  // A quaternion keeps no count of turns, so an end of (0, 0, 360) is the same rotation as (0, 0,
  // 0).
  turn->to = Quaternion::Euler(endEuler);
  return OnTransform<float>(
      transform,
      [turn](const Transform& t) {
        // Recorded again if a delay makes the engine read the start a second time, so the turn
        // begins from the rotation at the end of the delay.
        turn->from = t.Rotation();
        return 0.0f;
      },
      [turn](Transform& t, float f) { t.SetRotation(Quaternion::Slerp(turn->from, turn->to, f)); },
      1.0f, duration);
}

Tween TweenFill(Image& image, float end, float duration) {
  Ref<Image> i(&image);
  return Tweens::Of(image.GetWorld())
      .To([i]() -> float { return Live(i) ? i->FillAmount() : 0.0f; },
          [i](float v) {
            if (Live(i)) i->SetFillAmount(v);
          },
          end, duration, TweenTarget(&image));
}

Tween TweenAlpha(CanvasGroup& group, float end, float duration) {
  Ref<CanvasGroup> g(&group);
  return Tweens::Of(group.GetWorld())
      .To([g]() -> float { return Live(g) ? g->alpha : 0.0f; },
          [g](float v) {
            if (Live(g)) g->alpha = v;
          },
          end, duration, TweenTarget(&group));
}

Tween TweenColor(Graphic& graphic, Color end, float duration) {
  Ref<Graphic> g(&graphic);
  return Tweens::Of(graphic.GetWorld())
      .To([g]() -> Color { return Live(g) ? g->GetColor() : Color{}; },
          [g](Color c) {
            // All four channels move together, so a fade of the alpha alone has to pass the
            // current r, g and b in `end`.
            if (Live(g)) g->SetColor(c);
          },
          end, duration, TweenTarget(&graphic));
}

}  // namespace platform
