// A camera: perspective (vertical field of view) or orthographic projection over the whole
// screen, looking along its object's forward axis (+z). Enabled cameras on active objects render
// in the frame's draw phase, in the order they were enabled; after each one renders, every
// component on its object that implements IPostRender gets OnPostRender. Headless, rendering
// draws nothing; what post-render code draws goes to the immediate line recorder
// (ImmediateLines.h). The UI renderer (UiRenderer.h) draws a camera's picture on demand: its
// clear, its canvases, its lines, then its image effects (IRenderImage).
#pragma once

#include <memory>
#include <vector>

#include "platform_api/math/Color.h"
#include "platform_api/math/Ray.h"
#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"

namespace platform {

class Camera;

// Implemented by components that draw after their object's camera has rendered.
class IPostRender {
 public:
  virtual ~IPostRender() = default;
  virtual void OnPostRender(Camera& kCamera) = 0;
};

class RenderTexture;

// Implemented by components on a camera's object that change its picture: they draw kSource
// (the picture so far) into kDest, which then goes on to the next effect and the screen.
class IRenderImage {
 public:
  virtual ~IRenderImage() = default;
  virtual void OnRenderImage(RenderTexture& kSource, RenderTexture& kDest) = 0;
};

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* Main(World& world);
  // The enabled cameras on active objects, in the order they were enabled.
  static std::vector<Camera*> AllCameras(World& world);

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  // Skybox and SolidColor fill the screen with backgroundColor before the camera draws.
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0, 0, 0, 1};
  // Where the camera's picture goes: null for the screen, else this texture (a 3D view shown on
  // a UI raw image).
  std::shared_ptr<RenderTexture> targetTexture;

  // Width over height of the screen.
  float Aspect() const;
  // The screen size the camera renders to, in pixels.
  int PixelWidth() const;
  int PixelHeight() const;
  // The ray from the near plane through a screen point (pixels, origin bottom-left; z unused).
  Ray ScreenPointToRay(Vector3 screenPoint) const;
  // The screen point of a world point: pixels, with z the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The world point at a screen point (pixels) whose z is the distance in front of the camera:
  // the inverse of WorldToScreenPoint.
  Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;

  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
