// A localisation table: lines "key==text". "#" starts a comment line; a line that does not split
// into exactly two parts at "==" is ignored, and so is a repeated key (the first wins). In the
// text, "\n" as stored becomes a line break, an opening colour tag "[word]" becomes
// "<color=#word>" and the closing tag "[-]" becomes "</color>".
#pragma once

#include <string>

#include "app/tables/Table.h"

namespace app {

class LanguageTable {
 public:
  // False when the text has no non-empty line.
  bool BuildTable(const std::string& strContent);
  // The text, or "" when the key is missing.
  std::string GetValue(const std::string& strValKey) const;
  const OrderedTextMap<std::string>& GetData() const { return m_kDataList; }

  // The colour tags of a value converted (word characters as the tag's text: letters, digits
  // and "_", and letters of other scripts).
  static std::string ConvertColorTags(const std::string& strText);

 private:
  OrderedTextMap<std::string> m_kDataList;
};

}  // namespace app
