// A texture: width, height and 8-bit RGBA pixels, rows from the top. Decoded from and encoded
// to PNG with libpng. An RGB24 texture keeps every alpha at 255 and encodes as an 8-bit RGB PNG.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform_api/assets/Texture.h"
#include "platform_api/math/Rect.h"

namespace platform {

enum class TextureFormat { RGBA32 = 4, RGB24 = 3 };

class Texture2D final : public Texture {
 public:
  // A texture of the given size, every pixel transparent black (opaque black for RGB24). Sizes
  // below 1 count as 1.
  Texture2D(int iWidth, int iHeight, TextureFormat eFormat = TextureFormat::RGBA32,
            bool bMipChain = false);

  int Width() const override { return m_iWidth; }
  int Height() const override { return m_iHeight; }
  TextureFormat Format() const { return m_eFormat; }
  const std::uint8_t* RgbaPixels() const override { return m_kPixels.data(); }
  // RGBA bytes, Width() * Height() * 4, row by row from the top.
  const std::vector<std::uint8_t>& Pixels() const { return m_kPixels; }
  std::vector<std::uint8_t>& Pixels() { return m_kPixels; }
  // One pixel as 0xRRGGBBAA; x from the left, y from the top.
  std::uint32_t GetPixel(int x, int y) const;
  void SetPixel(int x, int y, std::uint32_t uRgba);

  // Copies the rectangle kSource (pixels from the bottom-left corner of kFrom) into this texture
  // with its lower-left corner at (iDestX, iDestY), also from the bottom-left. Source pixels off
  // kFrom read as opaque black; what falls off this texture is dropped. Nothing happens when
  // kFrom holds no pixels in memory.
  void ReadPixels(const Texture& kFrom, Rect kSource, int iDestX, int iDestY);
  // Publishes pixel changes (renderers pick them up).
  void Apply() { MarkPixelsChanged(); }

  // Null (and *pError set) when the bytes are not a PNG image libpng can read, or the image is
  // larger than kMaxSide on a side.
  static std::shared_ptr<Texture2D> DecodePng(std::span<const std::uint8_t> bytes,
                                              std::string* pError = nullptr);
  // RGBA PNG, or 8-bit RGB for an RGB24 texture; empty when libpng fails.
  std::vector<std::uint8_t> EncodePng() const;

  static constexpr int kMaxSide = 16384;

 private:
  int m_iWidth;
  int m_iHeight;
  TextureFormat m_eFormat;
  std::vector<std::uint8_t> m_kPixels;
};

}  // namespace platform
