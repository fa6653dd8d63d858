#include "pc/cp437.h"

#include <array>
#include <cstddef>

namespace morvik {

namespace {

// The character each code shows on the PC screen.
constexpr std::array<char32_t, 256> unicodeOfCode = {
    // 0-31: blank, then the PC's pictures for the control codes.
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 32-127: ASCII, 127 a house.
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 128-175: accented letters, currency and punctuation.
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    // 176-223: shades, box drawing and blocks.
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 224-255: Greek letters and mathematics; 225 is the German sharp s,
    // 255 a non-breaking space.
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// Characters that are commonly written for a code that shows another one.
struct Alias {
    char32_t character;
    std::uint8_t code;
};
constexpr std::array<Alias, 4> aliases = {{
    {U'\0', 0},
    {U'β', 225},       // Greek beta, drawn the same as the sharp s
    {U'\u03BC', 230},  // Greek mu, for the micro sign
    {U'\u2126', 234},  // ohm sign, for the capital omega
}};

void appendUtf8(std::string& text, char32_t character) {
    auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (character < 0x80) {
        text += byte(character);
    } else if (character < 0x800) {
        text += byte(0xC0 | (character >> 6));
        text += byte(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        text += byte(0xE0 | (character >> 12));
        text += byte(0x80 | ((character >> 6) & 0x3F));
        text += byte(0x80 | (character & 0x3F));
    } else {
        text += byte(0xF0 | (character >> 18));
        text += byte(0x80 | ((character >> 12) & 0x3F));
        text += byte(0x80 | ((character >> 6) & 0x3F));
        text += byte(0x80 | (character & 0x3F));
    }
}

struct Decoded {
    std::optional<char32_t> character;  // nullopt for an invalid sequence
    std::size_t length;                 // bytes consumed
};

// One UTF-8 sequence from the front of text. An invalid one (stray or missing
// continuation byte, overlong form, surrogate, beyond U+10FFFF) consumes its
// first byte only, so decoding picks up again at the next byte.
Decoded decodeUtf8(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t character = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, character = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, character = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, character = lead & 0x07, smallest = 0x10000;
    } else {
        return {std::nullopt, 1};
    }
    if (text.size() < length) return {std::nullopt, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const auto continuation = static_cast<unsigned char>(text[i]);
        if ((continuation & 0xC0) != 0x80) return {std::nullopt, 1};
        character = (character << 6) | (continuation & 0x3F);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < smallest || surrogate || character > 0x10FFFF) return {std::nullopt, 1};
    return {character, length};
}

}  // namespace

char32_t cp437ToUnicode(std::uint8_t code) { return unicodeOfCode[code]; }

std::optional<std::uint8_t> unicodeToCp437(char32_t character) {
    // Code 0 shows a blank too; from code 1 on, the blank is found at 32.
    for (std::size_t code = 1; code < unicodeOfCode.size(); ++code) {
        if (unicodeOfCode[code] == character) return static_cast<std::uint8_t>(code);
    }
    for (const Alias& alias : aliases) {
        if (alias.character == character) return alias.code;
    }
    return std::nullopt;
}

std::string toCp437(std::string_view utf8) {
    std::string codes;
    while (!utf8.empty()) {
        const Decoded decoded = decodeUtf8(utf8);
        utf8.remove_prefix(decoded.length);
        if (!decoded.character) continue;
        if (const auto code = unicodeToCp437(*decoded.character)) codes += static_cast<char>(*code);
    }
    return codes;
}

std::string toCp437Shown(std::string_view utf8) {
    std::string codes;
    while (!utf8.empty()) {
        const Decoded decoded = decodeUtf8(utf8);
        utf8.remove_prefix(decoded.length);
        const auto code = decoded.character ? unicodeToCp437(*decoded.character) : std::nullopt;
        codes += code ? static_cast<char>(*code) : '?';
    }
    return codes;
}

std::string validUtf8(std::string_view bytes) {
    std::string utf8;
    while (!bytes.empty()) {
        const Decoded decoded = decodeUtf8(bytes);
        if (decoded.character) utf8.append(bytes.substr(0, decoded.length));
        else appendUtf8(utf8, U'\uFFFD');
        bytes.remove_prefix(decoded.length);
    }
    return utf8;
}

std::optional<std::string> toCp437Exactly(std::string_view utf8) {
    std::string codes;
    while (!utf8.empty()) {
        const Decoded decoded = decodeUtf8(utf8);
        utf8.remove_prefix(decoded.length);
        if (!decoded.character) return std::nullopt;
        const auto code = unicodeToCp437(*decoded.character);
        if (!code || cp437ToUnicode(*code) != *decoded.character) return std::nullopt;
        codes += static_cast<char>(*code);
    }
    return codes;
}

std::string cp437ToUtf8(std::string_view cp437) {
    std::string utf8;
    for (const char code : cp437) appendUtf8(utf8, cp437ToUnicode(static_cast<std::uint8_t>(code)));
    return utf8;
}

}  // namespace morvik
