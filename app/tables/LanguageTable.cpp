/*
 * Turns the text of a localisation file into a map from key to display text. BuildTable drops
 * carriage returns, splits the text into lines and each line into key and value, decodes the
 * stored line breaks and passes the value through ConvertColorTags before adding it. The tag scan
 * decodes UTF-8 so that a tag's word may hold letters of other scripts. Lookups afterwards just
 * read the finished map.
 */
#include "app/tables/LanguageTable.h"

#include <vector>

namespace app {

namespace {

// Decodes the UTF-8 sequence at `i`; answers its code point and length (1 for a bad byte).
char32_t DecodeAt(const std::string& s, std::size_t i, std::size_t* pLen) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // The high bits of the lead byte give the sequence length; 0 marks a stray continuation byte or
  // an invalid lead.
  int n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) {
    *pLen = 1;
    return 0xFFFD;
  }
  // The mask keeps the payload bits of the lead byte. For C3 A9, n is 2 and the mask 0x1F: 3
  // shifted by 6 is 192, plus 0x29 gives 0xE9.
  char32_t cp = n == 1 ? c : c & (0x7F >> n);
  for (int k = 1; k < n; ++k) {
    const unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      *pLen = 1;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  *pLen = static_cast<std::size_t>(n);
  return cp;
}

// Word characters of a tag: ASCII letters, digits and "_"; beyond ASCII, every code point except
// the blanks, punctuation and symbols of the common punctuation blocks.
bool IsWordChar(char32_t cp) {
  if (cp < 0x80) {
    return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9') ||
           cp == '_';
  }
  // 0xFFFD is what DecodeAt answers for a bad byte, so broken UTF-8 ends a tag's word.
  if (cp == 0xFFFD || cp == 0x00A0 || (cp >= 0x00A1 && cp <= 0x00BF) || cp == 0x00D7 ||
      cp == 0x00F7)
    return false;
  if (cp >= 0x2000 && cp <= 0x2BFF) return false;  // punctuation, symbols, arrows, shapes
  if (cp >= 0x3000 && cp <= 0x303F) return false;  // CJK symbols and punctuation
  if (cp >= 0xFE30 && cp <= 0xFE4F) return false;  // CJK compatibility forms
  if ((cp >= 0xFF00 && cp <= 0xFF0F) || (cp >= 0xFF1A && cp <= 0xFF20) ||
      (cp >= 0xFF3B && cp <= 0xFF40) || (cp >= 0xFF5B && cp <= 0xFF65)) {
    return (cp == 0xFF3F);  // fullwidth low line is a word character
  }
  return true;
}

// Gives at least one part, even for an empty text. `sep` must not be empty, or `start` would not
// advance and the loop would not end. The search goes left to right, so "a===b" at "==" gives "a"
// and "=b".
std::vector<std::string> SplitAtText(const std::string& s, const std::string& sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at = s.find(sep); at != std::string::npos; at = s.find(sep, start)) {
    parts.push_back(s.substr(start, at - start));
    start = at + sep.size();
  }
  parts.push_back(s.substr(start));
  return parts;
}

}  // namespace

std::string LanguageTable::ConvertColorTags(const std::string& strText) {
  std::string out;
  out.reserve(strText.size() + 16);
  std::size_t i = 0;
  while (i < strText.size()) {
    if (strText[i] == '[') {
      // The closing tag is tested first because "-" is not a word character and the scan below
      // would leave "[-]" as plain text.
      if (strText.compare(i, 3, "[-]") == 0) {
        out += "</color>";
        i += 3;
        continue;
      }
      std::size_t j = i + 1;
      while (j < strText.size()) {
        std::size_t len = 1;
        const char32_t cp = DecodeAt(strText, j, &len);
        if (!IsWordChar(cp)) break;
        j += len;
      }
      // Needs at least one word character and a closing bracket, so "[]" and "[a b]" stay as they
      // are. Otherwise only the "[" is copied and the scan resumes right after it: "[[red]"
      // becomes "[<color=#red>".
      if (j > i + 1 && j < strText.size() && strText[j] == ']') {
        out += "<color=#";
        out.append(strText, i + 1, j - i - 1);
        out += '>';
        i = j + 1;
        continue;
      }
    }
    out += strText[i];
    ++i;
  }
  return out;
}

bool LanguageTable::BuildTable(const std::string& strContent) {
  std::string text;
  text.reserve(strContent.size());
  for (char c : strContent) {
    if (c != '\r') text.push_back(c);
  }
  std::vector<std::string> lines;
  for (std::string& line : SplitAtText(text, "\n")) {
    if (!line.empty()) lines.push_back(std::move(line));
  }
  // Comment lines count here, so a text made up only of comments succeeds with no entries.
  if (lines.empty()) return false;
  for (const std::string& line : lines) {
    if (line[0] == '#') continue;
    const std::vector<std::string> parts = SplitAtText(line, "==");
    if (parts.size() != 2 || m_kDataList.Contains(parts[0])) continue;
    std::string value;
    value.reserve(parts[1].size());
    for (std::size_t k = 0; k < parts[1].size(); ++k) {
      // A backslash before any other character, or at the end of the value, is kept.
      if (parts[1][k] == '\\' && k + 1 < parts[1].size() && parts[1][k + 1] == 'n') {
        value += '\n';
        ++k;
      } else {
        value += parts[1][k];
      }
    }
    m_kDataList.Add(parts[0], ConvertColorTags(value));
  }
  return true;
}

std::string LanguageTable::GetValue(const std::string& strValKey) const {
  const std::string* v = m_kDataList.Find(strValKey);
  return v != nullptr ? *v : std::string();
}

}  // namespace app
