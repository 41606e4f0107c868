// The one text measure of the client: glyph advances and line heights of the fonts the UI draws
// with, read through FreeType (unhinted, scaled linearly with the font size). The default set is
// DejaVu Sans, then WenQuanYi Micro Hei for what it lacks (the Chinese texts), as fontconfig finds
// them. A missing font is one error line when the set is made; its glyphs then measure nothing, and
// a text no loaded font has measures zero wide. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class FontMetrics {
 public:
  // The fonts tried in order for each code point.
  explicit FontMetrics(std::vector<std::string> kFontFiles);
  ~FontMetrics();
  FontMetrics(const FontMetrics&) = delete;
  FontMetrics& operator=(const FontMetrics&) = delete;

  // The default set, made on first use.
  static FontMetrics& Default();
  static const std::vector<std::string>& DefaultFontFiles();

  // The files that loaded, in order (the renderer draws with these).
  const std::vector<std::string>& LoadedFiles() const { return m_kLoaded; }
  bool HasFonts() const { return !m_kFaces.empty(); }

  // The advance of one code point at a font size in pixels; 0 when no font has it.
  float Advance(char32_t cp, float fSize) const;
  // The index in LoadedFiles() of the font that draws the code point, or -1.
  int FontFor(char32_t cp) const;
  // Ascent, descent (positive, below the baseline) and line height of the first font.
  float Ascent(float fSize) const;
  float Descent(float fSize) const;
  float LineHeight(float fSize) const;
  // The width of a line of UTF-8 text (no markup, no line breaks).
  float MeasureWidth(std::string_view text, float fSize) const;

 private:
  struct Face;
  struct Glyph {
    int face = -1;
    float advance = 0;  // in ems
  };
  const Glyph& Lookup(char32_t cp) const;

  void* m_pLibrary = nullptr;
  std::vector<std::unique_ptr<Face>> m_kFaces;
  std::vector<std::string> m_kLoaded;
  mutable std::unordered_map<char32_t, Glyph> m_kCache;
  float m_fAscent = 0.8f;
  float m_fDescent = 0.2f;
  float m_fLineHeight = 1.0f;
};

}  // namespace platform
