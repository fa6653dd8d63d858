#pragma once
// Code page 437: the PC's character set and its Unicode equivalents. Texts
// inside the program are strings of code page 437 bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvik {

// The character a code page 437 code shows; codes 1-31 and 127 as the PC
// draws them (1 is a smiling face, 127 a house), 0 a blank.
char32_t cp437ToUnicode(std::uint8_t code);

// The code page 437 code of a character, if it has one.
std::optional<std::uint8_t> unicodeToCp437(char32_t character);

// UTF-8 to code page 437; characters without a code are dropped.
std::string toCp437(std::string_view utf8);

// UTF-8 to code page 437 for a text that is only shown: a character without
// a code, or a byte that is no UTF-8, shows as "?", so that nothing is lost
// from sight.
std::string toCp437Shown(std::string_view utf8);

// The bytes as UTF-8: each byte that is not part of a character (a file
// name of another encoding, say) becomes U+FFFD, the replacement character.
std::string validUtf8(std::string_view bytes);

// UTF-8 to code page 437, or nothing when a character has no code of its own
// (or only a look-alike's) or the UTF-8 is broken: the text would not read
// back as it was written.
std::optional<std::string> toCp437Exactly(std::string_view utf8);

// Code page 437 to UTF-8.
std::string cp437ToUtf8(std::string_view cp437);

}  // namespace morvik
