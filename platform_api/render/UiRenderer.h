// The software renderer of the UI: draws the screen with cairo into the screen's render texture,
// on demand. Per enabled camera, in the order they were enabled: its clear, the screen-space
// canvases it renders (ScreenSpaceCamera with it as camera), the immediate-mode lines drawn in its
// post-render (projected through it), its image effects; then the overlay canvases. Within a set
// of canvases graphics go by canvas sorting order (stable), then tree order, as raycasts see them.
// Images and raw images are textured triangles (affine per triangle, bilinear, colour multiplied),
// texts one glyph per quad of their mesh, other graphics vertex-coloured triangles. Canvas-group
// alpha multiplies down, masks clip what lies below them. Under a screen-space canvas world
// coordinates are pixels (the canvas scaler places it so). 3D, particles and world-space canvases
// are not drawn.
//
// A frame is drawn in the draw phase when a capture was requested for it, an image effect is
// enabled on a camera or every-frame mode is on; reading the screen of a frame not drawn yet draws
// it then.
#pragma once

#include <cstdint>
#include <memory>

#include "platform_api/assets/Texture2D.h"
#include "platform_api/math/Rect.h"
#include "platform_api/render/RenderTexture.h"

namespace platform {

class World;

class UiRenderer {
 public:
  explicit UiRenderer(World& world);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;
  static UiRenderer& Of(World& world);

  // Draw the current frame in its draw phase (the next frame's when asked after it).
  void RequestFrame();
  void SetEveryFrame(bool b) { m_bEveryFrame = b; }
  bool EveryFrame() const { return m_bEveryFrame; }

  // The picture of the current frame (drawn now when it was not drawn yet), screen-sized RGBA.
  RenderTexture& Screen();
  // A screen rectangle (pixels from the bottom-left; width and height truncated) as an RGB24
  // texture; what lies off the screen reads black. Null for an empty rectangle.
  std::shared_ptr<Texture2D> ReadScreen(Rect kArea);

  // Frames drawn so far.
  int DrawCount() const { return m_iDraws; }

 private:
  struct Impl;
  void OnPostDraw();
  void Draw();

  World& m_rWorld;
  std::unique_ptr<Impl> m_pImpl;
  std::shared_ptr<RenderTexture> m_kScreen;
  bool m_bEveryFrame = false;
  std::int64_t m_iRequestedFrame = -1;
  std::int64_t m_iDrawnFrame = -1;
  bool m_bDrawnComplete = false;  // drawn after the frame's draw phase
  int m_iDraws = 0;
};

}  // namespace platform
