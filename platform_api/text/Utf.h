// UTF-8 texts measured the way scripts count them: in UTF-16 code units. Malformed bytes decode as
// U+FFFD, one unit each.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::utf {

// The code points of a UTF-8 text.
std::vector<char32_t> Decode(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);
std::string Encode(const std::vector<char32_t>& cps);
// UTF-16 units of one code point (2 above the basic plane).
inline std::size_t Units(char32_t cp) { return cp > 0xFFFF ? 2 : 1; }
// The length of a UTF-8 text in UTF-16 units.
std::size_t Utf16Length(std::string_view text);

}  // namespace platform::utf
