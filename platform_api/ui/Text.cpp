/*
 * Turns a label's string into positioned glyphs and then into coloured quads. Generate does the
 * work: it decodes the text into measured items, cuts them into line ranges, then aligns each line
 * in the rectangle. Mesh building and both preferred sizes run that same layout, so drawing and
 * measuring agree. Nothing is cached here, so each call lays out the whole text again.
 */
#include "platform_api/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform_api/gui/RichText.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/text/FontMetrics.h"
#include "platform_api/text/Utf.h"
#include "platform_api/ui/RectTransform.h"

namespace platform {
namespace {

struct Item {
  char32_t cp;
  Color color;
  float advance;
  int unit;
};

// Both bounds of each range are inclusive. A character in one of them allows a line break directly
// before and directly after it, without a blank.
bool IsCjk(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x20000 && cp <= 0x2FFFF);
}

}  // namespace

void Text::SetText(std::string strText) {
  // An unchanged string returns before the vertices are marked dirty, so setting the same text
  // repeatedly costs no rebuild.
  if (strText == m_strText) return;
  m_strText = std::move(strText);
  SetVerticesDirty();
}
void Text::SetFontSize(int i) {
  m_iFontSize = i;
  SetVerticesDirty();
}
void Text::SetAlignment(TextAlign e) {
  m_eAlign = e;
  SetVerticesDirty();
}
void Text::SetSupportRichText(bool b) {
  m_bRichText = b;
  SetVerticesDirty();
}
void Text::SetLineSpacing(float f) {
  m_fLineSpacing = f;
  SetVerticesDirty();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode e) {
  m_eHorizontal = e;
  SetVerticesDirty();
}

TextLayout Text::Generate() const { return Generate(GetRectTransform().GetRect()); }

TextLayout Text::Generate(Rect r) const {
  const FontMetrics& fm = FontMetrics::Default();
  const float size = static_cast<float>(std::max(0, m_iFontSize));
  TextLayout out;
  std::vector<Item> items;
  int unit = 0;
  auto add = [&](std::string_view s, Color c, float sz) {
    for (char32_t cp : utf::Decode(s)) {
      // A line feed has no width but still takes a unit and stays in visibleText, so iUnit keeps
      // matching positions in that string counted in UTF-16 units.
      items.push_back({cp, c, cp == U'\n' ? 0.0f : fm.Advance(cp, sz), unit});
      unit += static_cast<int>(utf::Units(cp));
      utf::AppendUtf8(out.visibleText, cp);
    }
  };
  const Color base = DrawColor();
  if (m_bRichText) {
    for (const RichTextRun& run : ParseRichText(m_strText, base)) {
      add(run.strText, run.color, run.iSize > 0 ? static_cast<float>(run.iSize) : size);
    }
  } else {
    add(m_strText, base, size);
  }

  // Lines as item ranges.
  const bool wrap = m_eHorizontal == HorizontalWrapMode::Wrap && r.width > 0;
  // Each range is half-open, [first, end), and leaves out the line feed that ended it.
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  std::size_t start = 0;
  float width = 0;
  std::size_t lastBreak = 0;  // a line may end before this item (0: none yet)
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    if (it.cp == U'\n') {
      ranges.emplace_back(start, i);
      start = i + 1;
      width = 0;
      lastBreak = 0;
      continue;
    }
    // The i > start test gives every wrapped line at least one item, so a glyph wider than the
    // rectangle cannot stall the loop. A blank never starts a new line; it hangs past the edge
    // instead.
    if (wrap && i > start && width + it.advance > r.width + 1e-3f && it.cp != U' ') {
      std::size_t end = i;
      // With width 50 and advances of 10, "abc defg" overflows at e (item 5). The last break is 4,
      // so the line is [0,4), and the next starts at d with width 10 before e is added. A word
      // with no break before it is cut at the overflowing item.
      if (!IsCjk(it.cp) && lastBreak > start) end = lastBreak;
      ranges.emplace_back(start, end);
      start = end;
      width = 0;
      for (std::size_t k = start; k < i; ++k) width += items[k].advance;
      lastBreak = 0;
    }
    width += it.advance;
    if (it.cp == U' ') lastBreak = i + 1;
    if (IsCjk(it.cp)) lastBreak = i + 1;
  }
  // The last line is added even when it is empty, so empty text has one line and a trailing line
  // feed opens another.
  ranges.emplace_back(start, items.size());

  const float lineHeight = fm.LineHeight(size) * m_fLineSpacing;
  const float ascent = fm.Ascent(size);
  out.height = lineHeight * static_cast<float>(ranges.size());
  if (!fm.HasFonts()) out.height = 0;
  // Y grows upwards. In a rectangle from 0 to 100, a text 40 high aligned to the middle gets top =
  // 100 - 60 * 0.5 = 70.
  const float top = r.y + r.height - (r.height - out.height) * AlignY(m_eAlign);
  for (std::size_t li = 0; li < ranges.size(); ++li) {
    auto [a, b] = ranges[li];
    float w = 0;
    for (std::size_t k = a; k < b; ++k) w += items[k].advance;
    out.width = std::max(out.width, w);
    TextLine line;
    line.iFirstGlyph = static_cast<int>(out.glyphs.size());
    line.iFirstUnit = a < items.size() ? items[a].unit : unit;
    line.width = w;
    line.top = top - lineHeight * static_cast<float>(li);
    line.height = lineHeight;
    float x = r.x + (r.width - w) * AlignX(m_eAlign);
    for (std::size_t k = a; k < b; ++k) {
      TextGlyph g;
      g.iUnit = items[k].unit;
      g.cp = items[k].cp;
      g.x = x;
      g.y = line.top - ascent;
      g.advance = items[k].advance;
      g.iLine = static_cast<int>(li);
      g.color = items[k].color;
      out.glyphs.push_back(g);
      x += items[k].advance;
    }
    out.lines.push_back(line);
  }
  return out;
}

float Text::PreferredWidth() const {
  Rect r = GetRectTransform().GetRect();
  r.width = 0;  // no wrapping
  return Generate(r).width;
}

// Wraps at the rectangle's present width, so the width must be settled before this height means
// anything.
float Text::PreferredHeight() const { return Generate().height; }

void Text::OnPopulateMesh(UiMesh& mesh) {
  const Rect r = GetRectTransform().GetRect();
  const TextLayout layout = Generate(r);
  const float size = static_cast<float>(m_iFontSize);
  const FontMetrics& fm = FontMetrics::Default();
  for (const TextGlyph& g : layout.glyphs) {
    if (g.cp == U' ' || g.cp == 0xA0 || g.advance <= 0) continue;
    const float bottom = g.y - fm.Descent(size);
    const float top = g.y + fm.Ascent(size);
    // A glyph that sticks out by more than half a unit is left out whole, not clipped.
    if (m_eVertical == VerticalWrapMode::Truncate &&
        (bottom < r.y - 0.5f || top > r.y + r.height + 0.5f))
      continue;
    mesh.AddQuad({g.x, bottom}, {g.x + g.advance, top}, g.color);
  }
}

Component* Text::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  Text* c = CloneAs<Text>(kTarget);
  CopyGraphicTo(*c);
  c->m_strText = m_strText;
  c->m_iFontSize = m_iFontSize;
  c->m_eAlign = m_eAlign;
  c->m_bRichText = m_bRichText;
  c->m_fLineSpacing = m_fLineSpacing;
  c->m_eHorizontal = m_eHorizontal;
  c->m_eVertical = m_eVertical;
  return c;
}

}  // namespace platform
