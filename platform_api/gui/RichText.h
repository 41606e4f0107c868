// Rich-text markup of drawn texts: <color=red>..</color> (a colour name or #RRGGBB / #RRGGBBAA),
// <b>..</b>, <i>..</i> and <size=N>..</size>, nested. A tag that is not one of these, or a
// closing tag that closes nothing open, stays in the text as it is; a tag left open runs to the
// end of the text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform_api/math/Color.h"

namespace platform {

struct RichTextRun {
  std::string strText;
  Color color;
  bool bBold = false;
  bool bItalic = false;
  int iSize = 0;  // 0: the style's size

  friend bool operator==(const RichTextRun&, const RichTextRun&) = default;
};

// The visible runs of a text drawn in the base colour; neighbouring runs differ in some attribute.
std::vector<RichTextRun> ParseRichText(std::string_view text, Color base);
// The visible text without markup.
std::string StripRichText(std::string_view text);
// A colour name ("red", "yellow", ...) or "#RRGGBB" / "#RRGGBBAA".
std::optional<Color> ParseColorName(std::string_view name);

}  // namespace platform
