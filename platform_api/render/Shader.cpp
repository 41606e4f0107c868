/*
 * Runs software image passes over RGBA bytes and keeps the table of named pass lists that shaders
 * are built from. A lookup copies a pass list into a new shader object, and running a pass calls
 * the function at that index. The built-in passes read texels through a view that clamps
 * coordinates, write the destination's pixels and mark them as changed. The bilinear copy doubles
 * as the blur's resampler for sources of another size.
 */
#include "platform_api/render/Shader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "platform_api/render/RenderTexture.h"

namespace platform {
namespace {

// Adding 0.5 before the cast rounds to nearest, so 127.6 gives 128; the clamp keeps the cast
// within 0 to 255.
std::uint8_t ToByte(float f) {
  return static_cast<std::uint8_t>(std::min(255.0f, std::max(0.0f, f + 0.5f)));
}

// The source pixels, or a single transparent texel for a texture without pixels in memory.
struct Source {
  // Borrowed from the texture, which must outlive this view and keep its pixel buffer in place.
  const std::uint8_t* px;
  int w;
  int h;
  explicit Source(const Texture& t) : px(t.RgbaPixels()), w(t.Width()), h(t.Height()) {
    static const std::uint8_t kNone[4] = {0, 0, 0, 0};
    if (px == nullptr) {
      px = kNone;
      w = h = 1;
    }
  }
  const std::uint8_t* At(int x, int y) const {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return px + (static_cast<std::size_t>(y) * w + x) * 4;
  }
};

// Each destination texel is the mean of the source texels its area covers: the rows of a band
// are summed first, then the columns of each box.
void BoxDownSample(const Texture& kSource, RenderTexture& kDest, const Material*) {
  const Source s(kSource);
  const int dw = kDest.Width();
  const int dh = kDest.Height();
  std::uint8_t* out = kDest.Pixels().data();
  const int rowLen = s.w * 4;
  std::vector<std::uint32_t> band(static_cast<std::size_t>(rowLen));
  for (int j = 0; j < dh; ++j) {
    // Shrinking 5 rows to 2 gives bands 0 to 1 and 2 to 4. The 64-bit product keeps large sizes
    // from overflowing.
    const int y0 = static_cast<int>(static_cast<std::int64_t>(j) * s.h / dh);
    // A band has at least one row, so enlarging repeats rows and the division below never sees a
    // zero count.
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<std::int64_t>(j + 1) * s.h / dh));
    std::fill(band.begin(), band.end(), 0u);
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* __restrict row = s.At(0, y);
      std::uint32_t* __restrict b = band.data();
      for (int k = 0; k < rowLen; ++k) b[k] += row[k];
    }
    for (int i = 0; i < dw; ++i) {
      const int x0 = std::min(s.w - 1, static_cast<int>(static_cast<std::int64_t>(i) * s.w / dw));
      const int x1 =
          std::max(x0 + 1, static_cast<int>(static_cast<std::int64_t>(i + 1) * s.w / dw));
      std::uint32_t sum[4] = {0, 0, 0, 0};
      for (int x = x0; x < x1; ++x) {
        const std::uint32_t* p = &band[static_cast<std::size_t>(x) * 4];
        for (int c = 0; c < 4; ++c) sum[c] += p[c];
      }
      // Half the count is added before dividing so that the mean rounds to nearest: a sum of 7
      // over 4 texels gives 2.
      const std::uint32_t n = static_cast<std::uint32_t>((x1 - x0) * (y1 - y0));
      std::uint8_t* d = out + (static_cast<std::size_t>(j) * dw + i) * 4;
      for (int c = 0; c < 4; ++c) d[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
    }
  }
  kDest.MarkPixelsChanged();
}

constexpr float kKernel[7] = {1, 6, 15, 20, 15, 6, 1};

// The kernel as weights on whole-texel offsets: each tap lies between two texels and is split
// between them bilinearly; taps on the same texel are merged.
struct Kernel {
  // Seven taps split over at most two texels each fill no more than 14 slots.
  int offsets[16];
  float weights[16];
  int n = 0;
  int minOffset = 0;
  int maxOffset = 0;
  explicit Kernel(float spacing) {
    for (int t = 0; t < 7; ++t) {
      // With a spacing of 1.5, tap 0 lies at -4.5: texels -5 and -4 each get half of its weight of
      // 1/64.
      const float o = static_cast<float>(t - 3) * spacing;
      const float fl = std::floor(o);
      const float frac = o - fl;
      const float w = kKernel[t] / 64.0f;
      Add(static_cast<int>(fl), w * (1.0f - frac));
      // A tap exactly on a texel has no second half; adding one with zero weight would widen the
      // offset range for nothing.
      if (frac > 0.0f) Add(static_cast<int>(fl) + 1, w * frac);
    }
    minOffset = maxOffset = offsets[0];
    for (int i = 1; i < n; ++i) {
      minOffset = std::min(minOffset, offsets[i]);
      maxOffset = std::max(maxOffset, offsets[i]);
    }
  }
  void Add(int offset, float w) {
    for (int i = 0; i < n; ++i) {
      if (offsets[i] == offset) {
        weights[i] += w;
        return;
      }
    }
    offsets[n] = offset;
    weights[n] = w;
    ++n;
  }
};

// The two buffers must not overlap: __restrict promises that to the compiler.
void Accumulate(float* __restrict acc, const std::uint8_t* __restrict src, float w, int count) {
  for (int k = 0; k < count; ++k) acc[k] += w * static_cast<float>(src[k]);
}

// One blur direction over a source of the destination's size (a different size is resampled to
// it first).
void Blur(const Texture& kSource, RenderTexture& kDest, const Material* pMaterial, bool bVertical) {
  const int w = kDest.Width();
  const int h = kDest.Height();
  std::unique_ptr<RenderTexture> resized;
  const Texture* src = &kSource;
  // A source without pixels takes this path too and blurs as a transparent picture of the
  // destination's size.
  if (kSource.Width() != w || kSource.Height() != h || kSource.RgbaPixels() == nullptr) {
    resized = std::make_unique<RenderTexture>(w, h);
    CopyBilinear(kSource, *resized);
    src = resized.get();
  }
  const Source s(*src);
  const Kernel kernel(pMaterial != nullptr ? pMaterial->GetFloat("_DownSampleValue") : 1.0f);
  const int rowLen = w * 4;
  std::vector<float> acc(static_cast<std::size_t>(rowLen));
  // Results go to a separate buffer that replaces the destination's at the end, so blurring a
  // texture into itself still reads unblurred rows.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(rowLen) * h);
  for (int y = 0; y < h; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    if (bVertical) {
      // Whole rows are added at once, and clamping the row index in At repeats the top and bottom
      // rows past the edges.
      for (int e = 0; e < kernel.n; ++e)
        Accumulate(acc.data(), s.At(0, y + kernel.offsets[e]), kernel.weights[e], rowLen);
    } else {
      const std::uint8_t* row = s.At(0, y);
      // Inside the row the taps need no clamping; the texels near either end do.
      const int x0 = std::min(w, std::max(0, -kernel.minOffset));
      // In a row 10 wide with offsets -3 to 3, columns 3 to 6 are summed here and the rest in the
      // clamped loop. A kernel too wide for the row makes x1 equal x0, and the clamped loop then
      // does all columns.
      const int x1 = std::max(x0, std::min(w, w - kernel.maxOffset));
      for (int e = 0; e < kernel.n; ++e) {
        Accumulate(acc.data() + x0 * 4, row + (x0 + kernel.offsets[e]) * 4, kernel.weights[e],
                   (x1 - x0) * 4);
      }
      for (int x = 0; x < w; ++x) {
        // Jumps over the middle part already summed. That part may reach the end of the row, so x
        // is checked again before a texel is read.
        if (x == x0) x = x1;
        if (x >= w) break;
        float* a = &acc[static_cast<std::size_t>(x) * 4];
        for (int e = 0; e < kernel.n; ++e) {
          const std::uint8_t* p = row + std::clamp(x + kernel.offsets[e], 0, w - 1) * 4;
          for (int c = 0; c < 4; ++c) a[c] += kernel.weights[e] * static_cast<float>(p[c]);
        }
      }
    }
    std::uint8_t* d = &out[static_cast<std::size_t>(y) * rowLen];
    for (int k = 0; k < rowLen; ++k) d[k] = ToByte(acc[k]);
  }
  kDest.Pixels() = std::move(out);
  kDest.MarkPixelsChanged();
}

void BlurVertical(const Texture& s, RenderTexture& d, const Material* m) { Blur(s, d, m, true); }
void BlurHorizontal(const Texture& s, RenderTexture& d, const Material* m) { Blur(s, d, m, false); }

// Built on first use, so registering during another file's static initialisation works. The
// position in a list is the pass number callers use.
std::map<std::string, std::vector<Shader::Pass>>& Registry() {
  static std::map<std::string, std::vector<Shader::Pass>> shaders{
      {"RapidBlurEffect", {&BoxDownSample, &BlurVertical, &BlurHorizontal}},
  };
  return shaders;
}

}  // namespace

Shader::Shader(std::string strName, std::vector<Pass> kPasses) : m_kPasses(std::move(kPasses)) {
  SetName(std::move(strName));
}

std::shared_ptr<Shader> Shader::Find(const std::string& strName) {
  const auto& r = Registry();
  auto it = r.find(strName);
  // The new shader owns a copy of the pass list, so a later Register does not change shaders
  // already handed out.
  return it == r.end() ? nullptr : std::make_shared<Shader>(strName, it->second);
}

void Shader::Register(const std::string& strName, std::vector<Pass> kPasses) {
  Registry()[strName] = std::move(kPasses);
}

bool Shader::RunPass(int iPass, const Texture& kSource, RenderTexture& kDest,
                     const Material* pMaterial) const {
  if (iPass < 0 || iPass >= PassCount()) return false;
  m_kPasses[static_cast<std::size_t>(iPass)](kSource, kDest, pMaterial);
  return true;
}

std::shared_ptr<Material> Shader::CreateMaterial() const {
  auto m = std::make_shared<Material>(Name(), nlohmann::json::object());
  m->SetName(Name());
  return m;
}

void CopyBilinear(const Texture& kSource, RenderTexture& kDest) {
  const Source s(kSource);
  const int dw = kDest.Width();
  const int dh = kDest.Height();
  std::uint8_t* out = kDest.Pixels().data();
  // Equal sizes are copied byte for byte. A source without pixels must not come here, as the view
  // then points at a single texel.
  if (s.w == dw && s.h == dh && kSource.RgbaPixels() != nullptr) {
    std::copy(s.px, s.px + static_cast<std::size_t>(dw) * dh * 4, out);
    kDest.MarkPixelsChanged();
    return;
  }
  const float sx = static_cast<float>(s.w) / static_cast<float>(dw);
  const float sy = static_cast<float>(s.h) / static_cast<float>(dh);
  for (int j = 0; j < dh; ++j) {
    // Lines up texel centres: from 4 rows to 2, row 0 gives 0.5, halfway between source rows 0 and
    // 1. Enlarging can give -0.25; floor then picks row -1, which At clamps to 0.
    const float fy = (static_cast<float>(j) + 0.5f) * sy - 0.5f;
    const int y0 = static_cast<int>(std::floor(fy));
    const float ty = fy - static_cast<float>(y0);
    for (int i = 0; i < dw; ++i) {
      const float fx = (static_cast<float>(i) + 0.5f) * sx - 0.5f;
      const int x0 = static_cast<int>(std::floor(fx));
      const float tx = fx - static_cast<float>(x0);
      const std::uint8_t* a = s.At(x0, y0);
      const std::uint8_t* b = s.At(x0 + 1, y0);
      const std::uint8_t* c = s.At(x0, y0 + 1);
      const std::uint8_t* d = s.At(x0 + 1, y0 + 1);
      std::uint8_t* o = out + (static_cast<std::size_t>(j) * dw + i) * 4;
      for (int k = 0; k < 4; ++k) {
        const float top = a[k] + (b[k] - a[k]) * tx;
        const float bottom = c[k] + (d[k] - c[k]) * tx;
        o[k] = ToByte(top + (bottom - top) * ty);
      }
    }
  }
  kDest.MarkPixelsChanged();
}

}  // namespace platform
