// Standard Base64 (RFC 4648 alphabet, "=" padding), as the enciphered HTTP bodies carry it.
// Decoding is strict: a length that is not a multiple of 4, a character outside the alphabet
// (whitespace included) or padding anywhere but at the end gives no value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::base64 {

std::string Encode(std::string_view bytes);
std::optional<std::string> Decode(std::string_view text);

}  // namespace platform::base64
