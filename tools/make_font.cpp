// Build tool: collects the 8 x 14 glyphs of the 256 code page 437 codes from
// the console fonts and writes them as a C++ source file.
//
//   make_font <font-dir> <output.cpp>
//
// Codes 0, 32 and 255 are blank. Every other code takes the glyph of its
// character from the first font of fontFiles that has a usable one. A glyph
// that is blank, or that the font also gives to another code, stands in for a
// character the font lacks (double box lines drawn single, triangles drawn as
// arrows) and is passed over. Fails if a code is left without a glyph.

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/cp437.h"
#include "console/font.h"

namespace morvik {
namespace {

// Tried in this order. The VGA font has nearly every code; the full Greek
// VGA font has the triangles and the pilcrow that the first one lacks or
// draws wrongly; the bold Terminus font of VGA proportions, with strokes of
// the same weight, fills the rest (158, 169, 236, 239, 240, 252).
constexpr std::array<std::string_view, 3> fontFiles = {
    "Uni2-VGA14.psf.gz",
    "FullGreek-VGA14.psf.gz",
    "Uni2-TerminusBoldVGA14.psf.gz",
};

// Table entries known to name the wrong glyph.
struct WrongEntry {
    std::string_view font;
    char32_t character;
};
constexpr std::array<WrongEntry, 1> wrongEntries = {{
    {"FullGreek-VGA14.psf.gz", U'\u207F'},  // shows a copyright sign
}};

// Characters the console fonts use for a code whose own character they lack,
// tried only after every font has been searched for the code's own character.
struct Alternative {
    int code;
    char32_t character;
};
constexpr std::array<Alternative, 2> alternatives = {{
    {16, U'\u25B6'},  // black right-pointing triangle for the pointer
    {17, U'\u25C0'},  // black left-pointing triangle for the pointer
}};

constexpr std::uint32_t glyphWidthPx = 8;
constexpr std::uint32_t glyphHeightPx = 14;

struct ConsoleFont {
    std::string name;
    std::vector<Glyph> glyphs;
    std::map<char32_t, std::size_t> glyphOfCharacter;
};

using Bytes = std::vector<std::uint8_t>;

std::optional<Bytes> readGzipFile(const std::filesystem::path& path) {
    gzFile file = gzopen(path.string().c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    Bytes bytes;
    std::array<std::uint8_t, 65536> chunk{};
    int count = 0;
    while ((count = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
    }
    gzclose(file);
    if (count < 0) return std::nullopt;
    return bytes;
}

std::uint32_t readLittleEndian(const Bytes& bytes, std::size_t offset, int byteCount) {
    std::uint32_t value = 0;
    for (int i = byteCount - 1; i >= 0; --i) value = (value << 8) | bytes.at(offset + i);
    return value;
}

bool readGlyphs(const Bytes& bytes, std::size_t offset, std::size_t glyphCount,
                std::size_t glyphBytes, ConsoleFont& font) {
    if (glyphBytes != glyphHeightPx || offset + glyphCount * glyphBytes > bytes.size()) return false;
    for (std::size_t index = 0; index < glyphCount; ++index) {
        Glyph glyph{};
        for (std::size_t row = 0; row < glyph.size(); ++row) {
            glyph[row] = bytes[offset + index * glyphBytes + row];
        }
        font.glyphs.push_back(glyph);
    }
    return true;
}

void mapCharacter(ConsoleFont& font, char32_t character, std::size_t glyphIndex) {
    font.glyphOfCharacter.emplace(character, glyphIndex);  // the first glyph wins
}

// PSF1 table: per glyph, 16-bit characters up to 0xFFFF; from 0xFFFE on come
// the glyph's character sequences, which a single code never needs.
void readPsf1Table(const Bytes& bytes, std::size_t offset, ConsoleFont& font) {
    for (std::size_t glyph = 0; glyph < font.glyphs.size() && offset + 1 < bytes.size(); ++glyph) {
        bool inSequences = false;
        while (offset + 1 < bytes.size()) {
            const auto entry = static_cast<char32_t>(readLittleEndian(bytes, offset, 2));
            offset += 2;
            if (entry == 0xFFFF) break;
            if (entry == 0xFFFE) inSequences = true;
            if (!inSequences) mapCharacter(font, entry, glyph);
        }
    }
}

// The characters of one PSF2 table entry, UTF-8 without validation: the
// entry comes from a trusted system font.
std::vector<char32_t> decodeTableEntry(std::string_view utf8) {
    std::vector<char32_t> characters;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t character = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
            character = (character << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        }
        characters.push_back(character);
        i += length;
    }
    return characters;
}

// PSF2 table: per glyph, UTF-8 characters up to 0xFF; from 0xFE on, sequences.
void readPsf2Table(const Bytes& bytes, std::size_t offset, ConsoleFont& font) {
    for (std::size_t glyph = 0; glyph < font.glyphs.size() && offset < bytes.size(); ++glyph) {
        std::string entry;
        while (offset < bytes.size() && bytes[offset] != 0xFF && bytes[offset] != 0xFE) {
            entry += static_cast<char>(bytes[offset++]);
        }
        while (offset < bytes.size() && bytes[offset++] != 0xFF) {
        }
        for (const char32_t character : decodeTableEntry(entry)) mapCharacter(font, character, glyph);
    }
}

std::optional<ConsoleFont> parsePsf(const Bytes& bytes, std::string name) {
    ConsoleFont font{std::move(name), {}, {}};
    if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) {
        const std::uint8_t mode = bytes[2];
        const std::size_t glyphCount = (mode & 0x01) != 0 ? 512 : 256;
        if (!readGlyphs(bytes, 4, glyphCount, bytes[3], font)) return std::nullopt;
        if ((mode & 0x06) != 0) readPsf1Table(bytes, 4 + glyphCount * bytes[3], font);
        return font;
    }
    if (bytes.size() >= 32 && readLittleEndian(bytes, 0, 4) == 0x864AB572) {
        const std::uint32_t headerBytes = readLittleEndian(bytes, 8, 4);
        const std::uint32_t flags = readLittleEndian(bytes, 12, 4);
        const std::uint32_t glyphCount = readLittleEndian(bytes, 16, 4);
        const std::uint32_t glyphBytes = readLittleEndian(bytes, 20, 4);
        const std::uint32_t heightPx = readLittleEndian(bytes, 24, 4);
        const std::uint32_t widthPx = readLittleEndian(bytes, 28, 4);
        if (heightPx != glyphHeightPx || widthPx != glyphWidthPx) return std::nullopt;
        if (!readGlyphs(bytes, headerBytes, glyphCount, glyphBytes, font)) return std::nullopt;
        if ((flags & 0x01) != 0) {
            readPsf2Table(bytes, headerBytes + std::size_t{glyphCount} * glyphBytes, font);
        }
        return font;
    }
    return std::nullopt;
}

std::vector<ConsoleFont> loadFonts(const std::filesystem::path& fontDir) {
    std::vector<ConsoleFont> fonts;
    for (const std::string_view file : fontFiles) {
        const std::filesystem::path path = fontDir / file;
        const auto bytes = readGzipFile(path);
        auto font = bytes ? parsePsf(*bytes, std::string(file)) : std::nullopt;
        if (font) {
            fonts.push_back(std::move(*font));
        } else {
            std::cerr << "make_font: skipping " << path.string()
                      << " (missing, or not an 8 x 14 PSF font)\n";
        }
    }
    return fonts;
}

bool isBlankCode(int code) { return code == 0 || code == 32 || code == 255; }

bool isWrongEntry(const ConsoleFont& font, char32_t character) {
    for (const WrongEntry& wrong : wrongEntries) {
        if (wrong.font == font.name && wrong.character == character) return true;
    }
    return false;
}

std::string codeList(const std::vector<int>& codes) {
    std::string list;
    for (const int code : codes) list += (list.empty() ? "" : ", ") + std::to_string(code);
    return list;
}

std::string characterName(char32_t character) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
    return name;
}

struct Choice {
    const ConsoleFont* font = nullptr;  // nullptr for the blank codes
    Glyph glyph{};
};

// The codes whose glyph in one font was passed over.
struct PassedOver {
    std::vector<int> blank;
    std::vector<int> shared;
};

class GlyphCollector {
public:
    explicit GlyphCollector(const std::vector<ConsoleFont>& fonts) : fonts_(fonts) {
        for (int code = 0; code < 256; ++code) {
            if (isBlankCode(code)) choices_[code] = Choice{};
        }
    }

    // Gives every open code the first usable glyph of character(code).
    template <typename CharacterOf>
    void collect(CharacterOf characterOf) {
        for (int code = 0; code < 256; ++code) {
            if (choices_[code]) continue;
            const std::optional<char32_t> character = characterOf(code);
            if (!character) continue;
            for (const ConsoleFont& font : fonts_) {
                if (tryFont(code, *character, font)) break;
            }
        }
    }

    std::vector<int> missingCodes() const {
        std::vector<int> missing;
        for (int code = 0; code < 256; ++code) {
            if (!choices_[code]) missing.push_back(code);
        }
        return missing;
    }

    std::map<std::string, std::vector<int>> codesByFont() const {
        std::map<std::string, std::vector<int>> codes;
        for (int code = 0; code < 256; ++code) {
            if (choices_[code] && choices_[code]->font) codes[choices_[code]->font->name].push_back(code);
        }
        return codes;
    }

    std::array<Glyph, 256> glyphs() const {
        std::array<Glyph, 256> glyphs{};
        for (int code = 0; code < 256; ++code) {
            if (choices_[code]) glyphs[code] = choices_[code]->glyph;
        }
        return glyphs;
    }

    const std::map<std::string, PassedOver>& passedOver() const { return passedOver_; }

private:
    bool tryFont(int code, char32_t character, const ConsoleFont& font) {
        const auto hit = font.glyphOfCharacter.find(character);
        if (hit == font.glyphOfCharacter.end() || isWrongEntry(font, character)) return false;
        const Glyph& glyph = font.glyphs[hit->second];
        if (glyph == Glyph{}) {
            passedOver_[font.name].blank.push_back(code);
            return false;
        }
        if (sharesGlyph(glyph, code, font)) {
            passedOver_[font.name].shared.push_back(code);
            return false;
        }
        choices_[code] = Choice{&font, glyph};
        return true;
    }

    // True if the font gives the same glyph to the character of another code.
    static bool sharesGlyph(const Glyph& glyph, int code, const ConsoleFont& font) {
        for (int other = 1; other < 256; ++other) {
            if (other == code || isBlankCode(other)) continue;
            const auto hit = font.glyphOfCharacter.find(cp437ToUnicode(static_cast<std::uint8_t>(other)));
            if (hit != font.glyphOfCharacter.end() && font.glyphs[hit->second] == glyph) return true;
        }
        return false;
    }

    const std::vector<ConsoleFont>& fonts_;
    std::array<std::optional<Choice>, 256> choices_{};
    std::map<std::string, PassedOver> passedOver_;
};

std::string glyphLine(const Glyph& glyph, int code) {
    std::string line = "    {{";
    for (std::size_t row = 0; row < glyph.size(); ++row) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", glyph[row]);
        line += (row == 0 ? "" : ", ") + std::string(hex);
    }
    return line + "}},  // " + std::to_string(code) + " " +
           characterName(cp437ToUnicode(static_cast<std::uint8_t>(code))) + "\n";
}

bool writeSource(const std::filesystem::path& output, const std::array<Glyph, 256>& glyphs) {
    const std::filesystem::path partial = output.string() + ".partial";
    {
        std::ofstream out(partial);
        out << "// Generated by tools/make_font.cpp from the console fonts. Do not edit.\n"
               "#include \"console/font.h\"\n\n"
               "namespace morvik {\n\n"
               "extern const std::array<Glyph, 256> fontGlyphs;\n"
               "const std::array<Glyph, 256> fontGlyphs = {{\n";
        for (int code = 0; code < 256; ++code) out << glyphLine(glyphs[code], code);
        out << "}};\n\n}  // namespace morvik\n";
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, output, error);
    return !error;
}

int run(const std::filesystem::path& fontDir, const std::filesystem::path& output) {
    const std::vector<ConsoleFont> fonts = loadFonts(fontDir);
    GlyphCollector collector(fonts);
    collector.collect([](int code) -> std::optional<char32_t> {
        return cp437ToUnicode(static_cast<std::uint8_t>(code));
    });
    collector.collect([](int code) -> std::optional<char32_t> {
        for (const Alternative& alternative : alternatives) {
            if (alternative.code == code) return alternative.character;
        }
        return std::nullopt;
    });
    const std::vector<int> missing = collector.missingCodes();
    if (!missing.empty()) {
        std::cerr << "make_font: no font in " << fontDir.string()
                  << " has a usable glyph for code page 437 codes " << codeList(missing) << "\n";
        return 1;
    }
    for (const auto& [name, codes] : collector.passedOver()) {
        std::cout << "make_font: " << name << ": passed over blank glyphs of codes "
                  << codeList(codes.blank) << "; glyphs shared by codes " << codeList(codes.shared)
                  << "\n";
    }
    for (const auto& [name, codes] : collector.codesByFont()) {
        if (name != fonts.front().name) {
            std::cout << "make_font: codes " << codeList(codes) << " taken from " << name << "\n";
        }
    }
    if (!writeSource(output, collector.glyphs())) {
        std::cerr << "make_font: cannot write " << output.string() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace morvik

int main(int argumentCount, char** arguments) {
    if (argumentCount != 3) {
        std::cerr << "usage: make_font <font-dir> <output.cpp>\n";
        return 2;
    }
    return morvik::run(arguments[1], arguments[2]);
}
