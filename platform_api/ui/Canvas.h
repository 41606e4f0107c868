// A UI canvas: the root of a UI tree and how it is put on screen. A screen-space overlay canvas
// maps screen pixels straight to world units; a screen-space camera or world-space canvas is
// seen through its world camera.
#pragma once

#include "platform_api/render/Camera.h"
#include "platform_api/scene/Component.h"

namespace platform {

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  // The camera the canvas is seen through (none for an overlay canvas).
  Camera* WorldCamera() const { return m_kWorldCamera.Get(); }
  void SetWorldCamera(Camera* pCamera) { m_kWorldCamera = pCamera; }

  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 private:
  Ref<Camera> m_kWorldCamera;
};

}  // namespace platform
