// A UI text label. The text is UTF-8 as written (rich-text colour tags kept); it is laid out with
// the client's font measure: lines broken at line feeds and, when wrapping, at blanks (U+0020,
// never at U+00A0) or between CJK characters; aligned in the rectangle by its alignment. The
// preferred width is the widest unwrapped line, the preferred height that of the lines at the
// rectangle's width. Glyph positions and widths are read from Generate (text carets, hyperlink
// boxes).
#pragma once

#include <string>
#include <vector>

#include "platform_api/ui/Graphic.h"
#include "platform_api/ui/ILayoutElement.h"
#include "platform_api/ui/TextAlign.h"

namespace platform {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGlyph {
  int iUnit = 0;  // index of the character in the visible text, in UTF-16 units
  char32_t cp = 0;
  float x = 0;  // left edge, rectangle space
  float y = 0;  // baseline
  float advance = 0;
  int iLine = 0;
  Color color;
};

struct TextLine {
  int iFirstGlyph = 0;
  int iFirstUnit = 0;
  float width = 0;
  float top = 0;  // rectangle space
  float height = 0;
};

struct TextLayout {
  std::vector<TextGlyph> glyphs;  // visible characters (not line breaks)
  std::vector<TextLine> lines;
  float width = 0;          // widest line
  float height = 0;         // all lines
  std::string visibleText;  // the text without markup
};

class Text : public Graphic, public ILayoutElement {
 public:
  const std::string& GetText() const { return m_strText; }
  void SetText(std::string strText);
  int FontSize() const { return m_iFontSize; }
  void SetFontSize(int i);
  TextAlign Alignment() const { return m_eAlign; }
  void SetAlignment(TextAlign e);
  bool SupportRichText() const { return m_bRichText; }
  void SetSupportRichText(bool b);
  float LineSpacing() const { return m_fLineSpacing; }
  void SetLineSpacing(float f);
  HorizontalWrapMode HorizontalOverflow() const { return m_eHorizontal; }
  void SetHorizontalOverflow(HorizontalWrapMode e);
  VerticalWrapMode VerticalOverflow() const { return m_eVertical; }
  void SetVerticalOverflow(VerticalWrapMode e) { m_eVertical = e; }

  // The layout in a rectangle (wrapping at its width when the mode wraps).
  TextLayout Generate(Rect r) const;
  TextLayout Generate() const;  // in the own rectangle

  float PreferredWidth() const override;
  float PreferredHeight() const override;

  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 protected:
  void OnPopulateMesh(UiMesh& mesh) override;

 private:
  std::string m_strText;
  int m_iFontSize = 14;
  TextAlign m_eAlign = TextAlign::UpperLeft;
  bool m_bRichText = true;
  float m_fLineSpacing = 1.0f;
  HorizontalWrapMode m_eHorizontal = HorizontalWrapMode::Wrap;
  VerticalWrapMode m_eVertical = VerticalWrapMode::Truncate;
};

}  // namespace platform
