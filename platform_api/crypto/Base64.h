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

// Standard Base64 (RFC 4648, "+/" alphabet, "=" padding). Decoding skips ASCII whitespace and
// takes unpadded input whose length is whole in 4-character groups but for a last group of 2 or 3;
// any other character, a misplaced "=" or a stray last character is an error (nullopt).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>
namespace platform {

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);
std::string Base64Encode(std::span<const std::uint8_t> bytes);

}  // namespace platform
