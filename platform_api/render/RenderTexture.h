// A render texture: RGBA pixels in memory (rows from the top) that the UI renderer, image
// effects and Graphics::Blit draw into. Temporary textures come from a per-World pool:
// GetTemporary hands out a free one of the same size or makes one, ReleaseTemporary gives it
// back for reuse.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform_api/assets/Texture.h"

namespace platform {

class World;

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

class RenderTexture final : public Texture {
 public:
  // Sizes below 1 count as 1; every pixel starts transparent black.
  RenderTexture(int iWidth, int iHeight, int iDepth = 0);

  int Width() const override { return m_iWidth; }
  int Height() const override { return m_iHeight; }
  int Depth() const { return m_iDepth; }
  const std::uint8_t* RgbaPixels() const override { return m_kPixels.data(); }
  std::vector<std::uint8_t>& Pixels() { return m_kPixels; }
  const std::vector<std::uint8_t>& Pixels() const { return m_kPixels; }
  // 0xRRGGBBAA at (x, y) from the bottom-left; 0 off the texture.
  std::uint32_t GetPixel(int x, int y) const;
  FilterMode filterMode = FilterMode::Bilinear;

  // A temporary texture of the current World's pool (a fresh one without a World).
  static std::shared_ptr<RenderTexture> GetTemporary(int iWidth, int iHeight, int iDepth = 0);
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& kTexture);
  // Temporary textures handed out and not released (for leak checks).
  static int TemporariesInUse(World& world);

 private:
  int m_iWidth;
  int m_iHeight;
  int m_iDepth;
  std::vector<std::uint8_t> m_kPixels;
};

}  // namespace platform
