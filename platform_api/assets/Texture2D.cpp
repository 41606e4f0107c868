/*
 * Holds pixels as four bytes each, top row first, and moves them between textures, single-pixel
 * calls and PNG data. ReadPixels counts rows from the bottom and flips them, while GetPixel and
 * SetPixel count from the top. None of these writes raises the pixel version, so Apply has to
 * follow before renderers can notice a change. PNG reading uses libpng's simplified interface, and
 * writing uses its row interface, where errors arrive by a long jump.
 */
#include "platform_api/assets/Texture2D.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>

namespace platform {

Texture2D::Texture2D(int iWidth, int iHeight, TextureFormat eFormat, bool)
    : m_iWidth(iWidth < 1 ? 1 : iWidth),
      m_iHeight(iHeight < 1 ? 1 : iHeight),
      m_eFormat(eFormat),
      m_kPixels(static_cast<std::size_t>(m_iWidth) * static_cast<std::size_t>(m_iHeight) * 4, 0) {
  if (m_eFormat == TextureFormat::RGB24) {
    // The buffer starts as zeros; bytes 3, 7, 11 and so on are the alphas.
    for (std::size_t i = 3; i < m_kPixels.size(); i += 4) m_kPixels[i] = 255;
  }
}

void Texture2D::ReadPixels(const Texture& kFrom, Rect kSource, int iDestX, int iDestY) {
  const std::uint8_t* src = kFrom.RgbaPixels();
  if (src == nullptr) return;
  const int sw = kFrom.Width();
  const int sh = kFrom.Height();
  // The origin rounds down but the size truncates: x -0.5 starts at column -1, and width 2.9
  // copies 2 columns.
  const int x0 = static_cast<int>(std::floor(kSource.x));
  const int y0 = static_cast<int>(std::floor(kSource.y));
  const int w = static_cast<int>(kSource.width);
  const int h = static_cast<int>(kSource.height);
  const bool rgb = m_eFormat == TextureFormat::RGB24;
  for (int j = 0; j < h; ++j) {
    const int dy = iDestY + j;  // from the bottom
    if (dy < 0 || dy >= m_iHeight) continue;
    const int sy = y0 + j;
    // Flips the bottom-based row into the stored order: with height 4, dy 0 is stored row 3.
    std::uint8_t* row = &m_kPixels[static_cast<std::size_t>(m_iHeight - 1 - dy) * m_iWidth * 4];
    for (int i = 0; i < w; ++i) {
      const int dx = iDestX + i;
      if (dx < 0 || dx >= m_iWidth) continue;
      const int sx = x0 + i;
      std::uint8_t* d = row + static_cast<std::size_t>(dx) * 4;
      if (sx < 0 || sy < 0 || sx >= sw || sy >= sh) {
        d[0] = d[1] = d[2] = 0;
        d[3] = 255;
        continue;
      }
      // The same flip, but against the source's own height, which may differ from this texture's.
      const std::uint8_t* s = src + (static_cast<std::size_t>(sh - 1 - sy) * sw + sx) * 4;
      std::memcpy(d, s, 4);
      // The source alpha was copied along and may be below 255.
      if (rgb) d[3] = 255;
    }
  }
}

std::uint32_t Texture2D::GetPixel(int x, int y) const {
  // Outside the texture the answer is 0, which a transparent black pixel gives as well.
  if (x < 0 || y < 0 || x >= m_iWidth || y >= m_iHeight) return 0;
  const std::uint8_t* p = &m_kPixels[(static_cast<std::size_t>(y) * m_iWidth + x) * 4];
  // Stored bytes 1, 2, 3, 4 come back as 0x01020304.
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
  // The length is tested first because the signature check reads 8 bytes.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return fail("not a PNG image");
  png_image image;
  // libpng's simplified interface expects a zeroed structure with its version filled in.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    return fail(std::string("damaged PNG image: ") + image.message);
  }
  // Only the header has been read so far, so the limit applies before pixel memory is allocated;
  // the largest accepted image takes 16384 * 16384 * 4 bytes, 1 GiB.
  if (image.width < 1 || image.height < 1 || image.width > kMaxSide || image.height > kMaxSide) {
    png_image_free(&image);
    return fail("PNG image size out of range");
  }
  // Makes libpng convert grey, palette and 16-bit images to the four 8-bit channels that m_kPixels
  // has room for.
  image.format = PNG_FORMAT_RGBA;
  auto tex =
      std::make_shared<Texture2D>(static_cast<int>(image.width), static_cast<int>(image.height));
  // A row stride of 0 means tightly packed rows, top first. On success libpng releases its read
  // state itself, so the good path needs no free.
  if (!png_image_finish_read(&image, nullptr, tex->m_kPixels.data(), 0, nullptr)) {
    const std::string why = image.message;
    png_image_free(&image);
    return fail("damaged PNG image: " + why);
  }
  return tex;
}

namespace {

// Handed to libpng as both its write and its error pointer, so the callbacks reach the output
// bytes and the jump target.
struct PngSink {
  std::vector<std::uint8_t>* out;
  std::jmp_buf jump;
};

void PngWrite(png_structp png, png_bytep data, png_size_t n) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  sink->out->insert(sink->out->end(), data, data + n);
}

void PngFlush(png_structp) {}

// libpng requires that an error handler does not return, so this jumps back into WritePng.
void PngError(png_structp png, png_const_charp) {
  auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
  std::longjmp(sink->jump, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// Rows of one format, written in a single compression pass. Kept free of C++ objects with
// destructors, since libpng reports errors by a long jump.
bool WritePng(PngSink& sink, const std::uint8_t* rows, int w, int h, bool bRgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, PngError, PngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // An error in the calls below resumes here with a nonzero value. Both pointers were set before
  // this point, so the cleanup can use them after the jump.
  if (info == nullptr || setjmp(sink.jump) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, PngWrite, PngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               bRgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Screen pictures: a fast zlib level with the sub and up filters keeps a phone-sized capture
  // well under a tenth of a second.
  png_set_compression_level(png, 3);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB | PNG_FILTER_UP);
  // The header goes out before the filler is set, the order libpng asks for.
  png_write_info(png, info);
  if (bRgb) png_set_filler(png, 0, PNG_FILLER_AFTER);  // the rows hold RGBA; alpha is dropped
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y) png_write_row(png, rows + stride * static_cast<std::size_t>(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> Texture2D::EncodePng() const {
  std::vector<std::uint8_t> out;
  // Only an estimate, 501024 bytes for 1000 x 1000 pixels; the vector grows if the image needs
  // more.
  out.reserve(static_cast<std::size_t>(m_iWidth) * m_iHeight / 2 + 1024);
  PngSink sink{&out, {}};
  // On failure the bytes written so far are dropped, so no partial PNG is returned.
  if (!WritePng(sink, m_kPixels.data(), m_iWidth, m_iHeight, m_eFormat == TextureFormat::RGB24))
    return {};
  return out;
}

}  // namespace platform
