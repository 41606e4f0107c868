/*
 * Opens font files through FreeType and answers glyph advances, line metrics and text widths for a
 * given font size. The constructor loads the faces in order, and Lookup() walks them in that order
 * and caches its answer per code point. Sizes are kept in ems, so the measuring methods just
 * multiply by the font size. The default set asks fontconfig for its files once and keeps the
 * result for the life of the process. Const measuring calls write the cache without a lock, so
 * they must stay on one thread.
 */
#include "platform_api/text/FontMetrics.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "platform_api/log/Console.h"
#include "platform_api/text/Utf.h"

namespace platform {

// Owns one FreeType face and closes it on destruction, which has to happen before the library is
// shut down.
struct FontMetrics::Face {
  FT_Face face = nullptr;
  float unitsPerEm = 1;
  ~Face() {
    if (face != nullptr) FT_Done_Face(face);
  }
};

FontMetrics::FontMetrics(std::vector<std::string> kFontFiles) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    Console::LogError("Fonts: FreeType could not start; texts measure nothing");
    return;
  }
  m_pLibrary = lib;
  for (const std::string& file : kFontFiles) {
    FT_Face face = nullptr;
    // units_per_EM is a divisor below, so a face with 0 there is refused. Such a face did open and
    // must still be closed.
    if (FT_New_Face(lib, file.c_str(), 0, &face) != 0 || face->units_per_EM == 0) {
      if (face != nullptr) FT_Done_Face(face);
      Console::LogError("Fonts: cannot read the font file " + file);
      continue;
    }
    auto f = std::make_unique<Face>();
    f->face = face;
    f->unitsPerEm = static_cast<float>(face->units_per_EM);
    // The first face that loads sets the line metrics for the whole set. FreeType gives the
    // descender as negative below the baseline, hence the sign change: -512 of 2048 units becomes
    // 0.25.
    if (m_kFaces.empty()) {
      m_fAscent = static_cast<float>(face->ascender) / f->unitsPerEm;
      m_fDescent = -static_cast<float>(face->descender) / f->unitsPerEm;
      m_fLineHeight = static_cast<float>(face->height) / f->unitsPerEm;
    }
    // Both lists grow together, so an index into one fits the other. FontFor() relies on this.
    m_kFaces.push_back(std::move(f));
    m_kLoaded.push_back(file);
  }
}

FontMetrics::~FontMetrics() {
  // FT_Done_FreeType also frees the faces still open, so ~Face has to run first or it would close
  // them a second time.
  m_kFaces.clear();
  if (m_pLibrary != nullptr) FT_Done_FreeType(static_cast<FT_Library>(m_pLibrary));
}

namespace {

// The file fontconfig picks for a family, or "" when its best match is another family (a
// substitute would change every measured width).
std::string FindFontFile(FcConfig* config, const char* family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  // fontconfig expects both substitutions before FcFontMatch.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  std::string file;
  if (match != nullptr) {
    FcChar8* found = nullptr;
    bool sameFamily = false;
    // A font may carry several family names, so each is compared until one fits.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &found) == FcResultMatch; ++i) {
      if (FcStrCmpIgnoreCase(found, reinterpret_cast<const FcChar8*>(family)) == 0) {
        sameFamily = true;
        break;
      }
    }
    FcChar8* path = nullptr;
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      // The path belongs to the match pattern and is copied before that is destroyed.
      file = reinterpret_cast<const char*>(path);
    }
    FcPatternDestroy(match);
  }
  return file;
}

}  // namespace

const std::vector<std::string>& FontMetrics::DefaultFontFiles() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> found;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
      Console::LogError("Fonts: fontconfig could not start; texts are not drawn");
      return found;
    }
    for (const char* family : {"DejaVu Sans", "WenQuanYi Micro Hei"}) {
      std::string file = FindFontFile(config, family);
      if (file.empty()) {
        Console::LogError(std::string("Fonts: fontconfig finds no ") + family);
        continue;
      }
      found.push_back(std::move(file));
    }
    FcConfigDestroy(config);
    return found;
  }();
  return files;
}

FontMetrics& FontMetrics::Default() {
  static FontMetrics metrics(DefaultFontFiles());
  return metrics;
}

const FontMetrics::Glyph& FontMetrics::Lookup(char32_t cp) const {
  auto it = m_kCache.find(cp);
  if (it != m_kCache.end()) return it->second;
  // The default glyph (face -1, advance 0) is cached too, so a code point that no font has is
  // searched for once.
  Glyph g;
  for (std::size_t i = 0; i < m_kFaces.size(); ++i) {
    FT_Face face = m_kFaces[i]->face;
    const FT_UInt index = FT_Get_Char_Index(face, cp);
    // Index 0 means the face lacks the character, so the next font gets its turn.
    if (index == 0) continue;
    FT_Fixed adv = 0;
    if (FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &adv) != 0) continue;
    g.face = static_cast<int>(i);
    // The unscaled advance is in font units: 1024 of 2048 gives 0.5 em, which Advance() turns into
    // 10 pixels at size 20.
    g.advance = static_cast<float>(adv) / m_kFaces[i]->unitsPerEm;
    break;
  }
  // The returned reference outlives later inserts, since an unordered_map does not move its
  // elements when it rehashes.
  return m_kCache.emplace(cp, g).first->second;
}

float FontMetrics::Advance(char32_t cp, float fSize) const { return Lookup(cp).advance * fSize; }
int FontMetrics::FontFor(char32_t cp) const { return Lookup(cp).face; }
// Without fonts the answer is 0, not the starting value of the member.
float FontMetrics::Ascent(float fSize) const { return HasFonts() ? m_fAscent * fSize : 0; }
float FontMetrics::Descent(float fSize) const { return HasFonts() ? m_fDescent * fSize : 0; }
float FontMetrics::LineHeight(float fSize) const { return HasFonts() ? m_fLineHeight * fSize : 0; }

float FontMetrics::MeasureWidth(std::string_view text, float fSize) const {
  float w = 0;
  // A plain sum of advances, with no kerning between pairs.
  for (char32_t cp : utf::Decode(text)) w += Advance(cp, fSize);
  return w;
}

}  // namespace platform
