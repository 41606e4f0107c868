/*
 * Builds and controls one tween from the settings held in a component. ReadFields() fills those
 * settings from a JSON template, CloneInto() carries them to a copy, and CreateTween() turns them
 * into a running tween. OnStart() does so when autoPlay is set, and Restart() does when no tween
 * is active. The handle m_kTween links these calls: it is killed before a new tween replaces it
 * and again when the component is destroyed.
 */
#include "platform_api/tween/TweenAnimation.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform_api/log/Console.h"
#include "platform_api/scene/Instantiate.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/Transform.h"
#include "platform_api/tween/TweenShortcuts.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/Graphic.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/RectTransform.h"

namespace platform {
namespace {

// The names a template may use, matched exactly, case included. The size is part of the type, so a
// new row needs a larger count.
constexpr std::array<std::pair<const char*, TweenAnimationType>, 9> kTypes{{
    {"LocalPosition", TweenAnimationType::LocalPosition},
    {"Position", TweenAnimationType::Position},
    {"AnchoredPosition", TweenAnimationType::AnchoredPosition},
    {"AnchoredX", TweenAnimationType::AnchoredX},
    {"LocalScale", TweenAnimationType::LocalScale},
    {"LocalRotation", TweenAnimationType::LocalRotation},
    {"Fill", TweenAnimationType::Fill},
    {"Alpha", TweenAnimationType::Alpha},
    {"Color", TweenAnimationType::Color},
}};

constexpr std::array<std::pair<const char*, Ease>, 4> kEases{{
    {"Linear", Ease::Linear},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
}};

// On a miss `out` is left untouched, so ReadFields() keeps the earlier value after an unknown
// name.
template <class E, std::size_t N>
bool ByName(const std::array<std::pair<const char*, E>, N>& table, const std::string& name,
            E& out) {
  for (const auto& [n, e] : table) {
    if (name == n) {
      out = e;
      return true;
    }
  }
  return false;
}

}  // namespace

void TweenAnimation::CreateTween() {
  // The old tween ends first, so that two of them do not drive the same value.
  m_kTween.Kill();
  // The empty handle is what the check after the switch relies on: a case that finds no component
  // leaves it empty.
  m_kTween = Tween();
  SceneObject* o = target.Get();
  // Without a target, the component animates its own object.
  if (o == nullptr) o = &GetObject();
  Transform& tr = o->GetTransform();
  const Vector3 v = endValueV3;
  switch (animationType) {
    case TweenAnimationType::LocalPosition:
      m_kTween = TweenLocalPosition(tr, v, duration);
      break;
    case TweenAnimationType::Position:
      m_kTween = TweenPosition(tr, v, duration);
      break;
    case TweenAnimationType::LocalScale:
      m_kTween = TweenLocalScale(tr, v, duration);
      break;
    case TweenAnimationType::LocalRotation:
      m_kTween = TweenLocalRotation(tr, v, duration);
      break;
    case TweenAnimationType::AnchoredPosition:
    case TweenAnimationType::AnchoredX:
      if (auto* rect = o->GetComponent<RectTransform>()) {
        // AnchoredX takes its end from endValueFloat, AnchoredPosition from x and y of the vector.
        // ReadFields() fills both fields from a number or a short array, so either form serves
        // either type.
        m_kTween = animationType == TweenAnimationType::AnchoredX
                       ? TweenAnchoredX(*rect, endValueFloat, duration)
                       : TweenAnchoredPosition(*rect, {v.x, v.y}, duration);
      }
      break;
    case TweenAnimationType::Fill:
      if (auto* image = o->GetComponent<Image>())
        m_kTween = TweenFill(*image, endValueFloat, duration);
      break;
    case TweenAnimationType::Alpha:
      if (auto* group = o->GetComponent<CanvasGroup>())
        m_kTween = TweenAlpha(*group, endValueFloat, duration);
      break;
    case TweenAnimationType::Color:
      if (auto* graphic = o->GetComponent<Graphic>())
        m_kTween = TweenColor(*graphic, endValueColor, duration);
      break;
  }
  // Reached without a tween when the needed component is missing, for example Fill on an object
  // without an Image. The settings below are then skipped.
  if (!m_kTween.IsActive()) {
    Console::LogWarning("TweenAnimation on '" + GetObject().Name() +
                        "': the target has nothing to animate");
    return;
  }
  // A curve takes precedence over the named ease.
  if (easeCurve) {
    m_kTween.SetEase(*easeCurve);
  } else {
    m_kTween.SetEase(ease);
  }
  // The handlers are kept by the tween, which others may hold too, so they capture a Ref and test
  // it before each use instead of relying on `this`.
  Ref<TweenAnimation> self(this);
  m_kTween.SetDelay(delay).SetLoops(loops, loopType).SetAutoKill(autoKill);
  m_kTween.OnStart([self] {
    if (self) self->onStart.Invoke();
  });
  m_kTween.OnComplete([self] {
    if (self) self->onComplete.Invoke();
  });
}

void TweenAnimation::Restart() {
  // An active tween is replayed from its own start value and does not pick up fields changed since
  // it was made. With autoKill off this includes a completed one. Otherwise a new tween is built
  // from the current fields.
  if (m_kTween.IsActive()) {
    m_kTween.Restart();
  } else {
    CreateTween();
  }
}

// Stops without completing, so the value does not jump to its end and onComplete is not invoked.
void TweenAnimation::Kill() { m_kTween.Kill(); }

void TweenAnimation::OnStart() {
  // With autoPlay off nothing runs until Restart() or CreateTween() is called.
  if (autoPlay) CreateTween();
}

void TweenAnimation::OnDestroy() { m_kTween.Kill(); }

// The running tween is not copied: the clone makes its own from the copied settings. A setting
// added to the component and read from templates has to be added here as well, or clones will lack
// it.
Component* TweenAnimation::CloneInto(SceneObject& kTarget, const CloneMap& kMap) const {
  TweenAnimation* c = CloneAs<TweenAnimation>(kTarget);
  c->animationType = animationType;
  // Goes through the map instead of being copied directly, so that a target among the cloned
  // objects can become its counterpart.
  c->target = kMap.Map(target.Get());
  c->endValueV3 = endValueV3;
  c->endValueFloat = endValueFloat;
  c->endValueColor = endValueColor;
  c->duration = duration;
  c->delay = delay;
  c->ease = ease;
  c->easeCurve = easeCurve;
  c->loops = loops;
  c->loopType = loopType;
  c->autoPlay = autoPlay;
  c->autoKill = autoKill;
  return c;
}

// Each key is optional, and a missing one leaves its field as it was without a warning. A bad
// value is logged and reading goes on with the next key, so one mistake does not cost the other
// settings.
void TweenAnimation::ReadFields(TweenAnimation& a, const nlohmann::json& d,
                                const TemplateContext& c) {
  auto warn = [&](const std::string& what) {
    Console::LogWarning("TweenAnimation in " + c.TemplateName() + ": " + what);
  };
  auto number = [&](const char* key, float& out) {
    auto it = d.find(key);
    if (it == d.end()) return;
    if (it->is_number()) {
      out = it->get<float>();
    } else {
      warn(std::string(key) + " is not a number");
    }
  };
  auto flag = [&](const char* key, bool& out) {
    auto it = d.find(key);
    if (it == d.end()) return;
    if (it->is_boolean()) {
      out = it->get<bool>();
    } else {
      warn(std::string(key) + " is not true or false");
    }
  };
  if (auto it = d.find("animationType"); it != d.end()) {
    // The type test comes first because get<std::string>() throws on another JSON type.
    if (!it->is_string() || !ByName(kTypes, it->get<std::string>(), a.animationType))
      warn("unknown animationType " + it->dump());
  }
  if (auto it = d.find("target"); it != d.end()) {
    if (SceneObject* o = c.GetObject(*it)) {
      a.target = o;
    } else {
      warn("target " + it->dump() + " names no object");
    }
  }
  if (auto it = d.find("endValue"); it != d.end()) {
    if (it->is_number()) {
      // One number fills both the float and the x of the vector, as the animation type that will
      // read it may be of either kind.
      a.endValueFloat = it->get<float>();
      a.endValueV3 = {a.endValueFloat, 0, 0};
    } else if (it->is_array() && (it->size() == 2 || it->size() == 3) &&
               std::all_of(it->begin(), it->end(), [](const auto& x) { return x.is_number(); })) {
      // Two numbers leave z at 0: [5, 7] gives the vector (5, 7, 0) and the float 5.
      a.endValueV3 = {(*it)[0].get<float>(), (*it)[1].get<float>(),
                      it->size() == 3 ? (*it)[2].get<float>() : 0.0f};
      a.endValueFloat = a.endValueV3.x;
    } else if (it->is_array() && it->size() == 4 &&
               std::all_of(it->begin(), it->end(), [](const auto& x) { return x.is_number(); })) {
      // A colour needs its alpha: three numbers are taken as a vector above and leave
      // endValueColor unchanged.
      a.endValueColor = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                         (*it)[3].get<float>()};
    } else {
      warn("endValue is neither a number nor [x, y], [x, y, z] or [r, g, b, a]");
    }
  }
  number("duration", a.duration);
  number("delay", a.delay);
  if (auto it = d.find("ease"); it != d.end()) {
    if (it->is_string()) {
      if (!ByName(kEases, it->get<std::string>(), a.ease)) warn("unknown ease " + it->dump());
    } else {
      std::string error;
      // Anything but a string is read as a curve. If that fails the curve stays empty, and
      // CreateTween() falls back to the named ease.
      a.easeCurve = AnimationCurve::FromJson(*it, &error);
      if (!a.easeCurve) warn("ease: " + error);
    }
  }
  if (auto it = d.find("loops"); it != d.end()) {
    // A number written with a fraction, even 2.0, is refused here. -1 passes and means endless
    // loops.
    if (it->is_number_integer()) {
      a.loops = it->get<int>();
    } else {
      warn("loops is not a whole number");
    }
  }
  if (auto it = d.find("loopType"); it != d.end()) {
    // Comparing the JSON value with a string is simply false for other types, so no type test is
    // needed.
    if (*it == "Restart") {
      a.loopType = LoopType::Restart;
    } else if (*it == "Yoyo") {
      a.loopType = LoopType::Yoyo;
    } else {
      warn("unknown loopType " + it->dump());
    }
  }
  flag("autoPlay", a.autoPlay);
  flag("autoKill", a.autoKill);
}

}  // namespace platform
