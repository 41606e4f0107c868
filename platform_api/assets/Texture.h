// Base of every texture a UI raw image or a material can show: its size in pixels and, for the
// textures held in memory, their RGBA bytes with a version that changes with the pixels (the UI
// renderer keeps converted copies by it).
#pragma once

#include <cstdint>

#include "platform_api/assets/Asset.h"

namespace platform {

class Texture : public Asset {
 public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // RGBA bytes, Width() * Height() * 4, rows from the top; null when not held in memory.
  virtual const std::uint8_t* RgbaPixels() const { return nullptr; }
  // Changes whenever the pixels were changed through Apply or a draw into the texture.
  std::uint64_t PixelVersion() const { return m_uPixelVersion; }
  void MarkPixelsChanged() { ++m_uPixelVersion; }

 protected:
  Texture() = default;

 private:
  std::uint64_t m_uPixelVersion = 0;
};

}  // namespace platform
