// Scales the root canvas on its object to the screen (nothing without a canvas). With
// ScaleWithScreenSize the scale is the screen's width or height over the reference resolution's,
// blended by matchWidthOrHeight (0 width, 1 height) in log space; with ConstantPixelSize it is
// scaleFactor. The canvas's rectangle is then sized in UI units (screen size over the scale), and
// a screen-space canvas (overlay or camera) is placed on the screen: its centre at the screen's
// centre, scaled so one UI unit covers `scale` pixels. It applies when enabled and every frame
// after the late update.
#pragma once

#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"

namespace platform {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{800.0f, 600.0f};
  float matchWidthOrHeight = 0.0f;
  float scaleFactor = 1.0f;

  // The scale for a screen size.
  float ScaleFor(Vector2 screen) const;
  // Applies the scale for the World's screen to the canvas on this object (a root one).
  void Apply();

  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 protected:
  void OnEnable() override { Apply(); }
  void OnLateUpdate(float) override { Apply(); }
};

}  // namespace platform
