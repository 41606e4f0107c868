// A UI canvas: the root of a UI tree and how it is put on screen. A screen-space overlay canvas
// maps screen pixels straight to world units; a screen-space camera or world-space canvas is
// seen through its world camera. Canvases sort by their sorting order (higher in front); a nested
// canvas takes its parent canvas's order unless it overrides sorting.
#pragma once

#include "platform_api/render/Camera.h"
#include "platform_api/scene/Component.h"

namespace platform {

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  bool overrideSorting = false;
  int sortingOrder = 0;
  // UI units to screen pixels (the canvas scaler sets it).
  float scaleFactor = 1.0f;

  // The camera the canvas is seen through (none for an overlay canvas).
  Camera* WorldCamera() const { return m_kWorldCamera.Get(); }
  void SetWorldCamera(Camera* pCamera) { m_kWorldCamera = pCamera; }
  // The camera screen points go through for raycasts: none for an overlay canvas.
  const Camera* EventCamera() const;

  // No canvas above this one.
  bool IsRootCanvas() const;
  Canvas* RootCanvas();
  Canvas* ParentCanvas() const;
  // The order it sorts by: its own at a root or when overriding, else its parent canvas's.
  int EffectiveSortingOrder() const;

  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 private:
  Ref<Camera> m_kWorldCamera;
};

}  // namespace platform
