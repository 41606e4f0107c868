#include "platform_api/assets/Texture2D.h"

#include <png.h>

#include <cstring>

namespace platform {

Texture2D::Texture2D(int iWidth, int iHeight)
    : m_iWidth(iWidth < 1 ? 1 : iWidth),
      m_iHeight(iHeight < 1 ? 1 : iHeight),
      m_kPixels(static_cast<std::size_t>(m_iWidth) * static_cast<std::size_t>(m_iHeight) * 4, 0) {}

std::uint32_t Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_iWidth || y >= m_iHeight) return 0;
  const std::uint8_t* p = &m_kPixels[(static_cast<std::size_t>(y) * m_iWidth + x) * 4];
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

void Texture2D::SetPixel(int x, int y, std::uint32_t uRgba) {
  if (x < 0 || y < 0 || x >= m_iWidth || y >= m_iHeight) return;
  std::uint8_t* p = &m_kPixels[(static_cast<std::size_t>(y) * m_iWidth + x) * 4];
  p[0] = static_cast<std::uint8_t>(uRgba >> 24);
  p[1] = static_cast<std::uint8_t>(uRgba >> 16);
  p[2] = static_cast<std::uint8_t>(uRgba >> 8);
  p[3] = static_cast<std::uint8_t>(uRgba);
}

std::shared_ptr<Texture2D> Texture2D::DecodePng(std::span<const std::uint8_t> bytes,
                                                std::string* pError) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<Texture2D> {
    if (pError) *pError = why;
    return nullptr;
  };
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return fail("not a PNG image");
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    return fail(std::string("damaged PNG image: ") + image.message);
  }
  if (image.width < 1 || image.height < 1 || image.width > kMaxSide || image.height > kMaxSide) {
    png_image_free(&image);
    return fail("PNG image size out of range");
  }
  image.format = PNG_FORMAT_RGBA;
  auto tex =
      std::make_shared<Texture2D>(static_cast<int>(image.width), static_cast<int>(image.height));
  if (!png_image_finish_read(&image, nullptr, tex->m_kPixels.data(), 0, nullptr)) {
    const std::string why = image.message;
    png_image_free(&image);
    return fail("damaged PNG image: " + why);
  }
  return tex;
}

std::vector<std::uint8_t> Texture2D::EncodePng() const {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(m_iWidth);
  image.height = static_cast<png_uint_32>(m_iHeight);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, m_kPixels.data(), 0, nullptr))
    return {};
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, m_kPixels.data(), 0, nullptr))
    return {};
  out.resize(size);
  return out;
}

}  // namespace platform
