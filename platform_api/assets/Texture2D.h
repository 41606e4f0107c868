// A texture: width, height and 8-bit RGBA pixels, rows from the top. Decoded from and encoded
// to PNG with libpng.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform_api/assets/Texture.h"

namespace platform {

class Texture2D final : public Texture {
 public:
  // A texture of the given size, every pixel transparent black. Sizes below 1 count as 1.
  Texture2D(int iWidth, int iHeight);

  int Width() const override { return m_iWidth; }
  int Height() const override { return m_iHeight; }
  // RGBA bytes, Width() * Height() * 4, row by row from the top.
  const std::vector<std::uint8_t>& Pixels() const { return m_kPixels; }
  std::vector<std::uint8_t>& Pixels() { return m_kPixels; }
  // One pixel as 0xRRGGBBAA; x from the left, y from the top.
  std::uint32_t GetPixel(int x, int y) const;
  void SetPixel(int x, int y, std::uint32_t uRgba);

  // Null (and *pError set) when the bytes are not a PNG image libpng can read, or the image is
  // larger than kMaxSide on a side.
  static std::shared_ptr<Texture2D> DecodePng(std::span<const std::uint8_t> bytes,
                                              std::string* pError = nullptr);
  std::vector<std::uint8_t> EncodePng() const;

  static constexpr int kMaxSide = 16384;

 private:
  int m_iWidth;
  int m_iHeight;
  std::vector<std::uint8_t> m_kPixels;
};

}  // namespace platform
