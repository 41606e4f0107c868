// XXTEA block cipher over byte strings, in the form the client's archives and enciphered HTTP
// bodies use: the data is packed into little-endian 32-bit words (the last one zero-filled), its
// byte length is appended as one more word, and the words are enciphered with XXTEA (delta
// 0x9E3779B9, 6 + 52 / n rounds) under a 16-byte key made of the key text's bytes, zero-padded
// or cut to 16. Deciphering checks the stored length, so a wrong key or damaged data gives no
// result instead of garbage (only a check: this is no integrity protection).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::xxtea {

// Empty data stays empty.
std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> data, std::string_view key);
// Empty data gives empty data. No value when the size is not a whole number of words (at least
// two), or when the deciphered length word m does not satisfy n - 3 <= m <= n, n being the
// deciphered byte count without the length word.
std::optional<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> data,
                                                 std::string_view key);

// The same over texts used as byte strings.
std::string Encrypt(std::string_view data, std::string_view key);
std::optional<std::string> Decrypt(std::string_view data, std::string_view key);

}  // namespace platform::xxtea
