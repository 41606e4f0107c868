/*
 * Computes one scale from the screen size and writes it to the root canvas beside it, along with
 * the rectangle's size and, outside world space, the transform. Apply overwrites these at each
 * call, so values set elsewhere last only until the next one.
 */
#include "platform_api/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/RectTransform.h"

namespace platform {

float CanvasScaler::ScaleFor(Vector2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  // The logarithms below need positive ratios; a screen without size gives 1.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
    return 1.0f;
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float lw = std::log2(screen.x / referenceResolution.x);
  const float lh = std::log2(screen.y / referenceResolution.y);
  // Reference 800x600, screen 1600x600, match 0.5: lw is 1, lh is 0, and the scale is 2^0.5, about
  // 1.41.
  return std::exp2(lw + (lh - lw) * m);
}

void CanvasScaler::Apply() {
  Canvas* canvas = GetObject().GetComponent<Canvas>();
  if (canvas == nullptr || !canvas->IsRootCanvas()) return;
  Screen& screen = GetWorld().GetScreen();
  const Vector2 size{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
  const float s = ScaleFor(size);
  canvas->scaleFactor = s;
  RectTransform* rt = GetObject().GetOrAddComponent<RectTransform>();
  // A 1600x1200 screen at scale 2 gives a rectangle of 800x600 units.
  rt->SetSizeDelta({size.x / s, size.y / s});
  if (canvas->renderMode != CanvasRenderMode::WorldSpace) {
    Transform& t = GetTransform();
    t.SetLocalScale({s, s, 1.0f});
    t.SetPosition({size.x / 2, size.y / 2, 0.0f});
  }
}

Component* CanvasScaler::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  CanvasScaler* c = CloneAs<CanvasScaler>(kTarget);
  c->uiScaleMode = uiScaleMode;
  c->referenceResolution = referenceResolution;
  c->matchWidthOrHeight = matchWidthOrHeight;
  c->scaleFactor = scaleFactor;
  return c;
}

}  // namespace platform
