#include "pc/cp437.h"
#include "console/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace morvik {
namespace {

int inkPixels(const Glyph& glyph) {
    int count = 0;
    for (const std::uint8_t row : glyph) count += std::popcount(row);
    return count;
}

int fullRows(const Glyph& glyph) {
    return static_cast<int>(std::count(glyph.begin(), glyph.end(), std::uint8_t{0xFF}));
}

bool isBlankCode(int code) { return code == 0 || code == 32 || code == 255; }

TEST(Cp437Text, GermanTextsRoundTrip) {
    const std::vector<std::string> texts = {"Häufigkeitsverteilung", "groß",
                                            "Wie groß ist die Wahrschein-",
                                            "lichkeit, daß die Kugel je-"};
    for (const std::string& utf8 : texts) {
        EXPECT_EQ(cp437ToUtf8(toCp437(utf8)), utf8);
    }
    EXPECT_EQ(toCp437("Häufigkeit"), "H\x84ufigkeit");
    EXPECT_EQ(toCp437("groß"), "gro\xE1");
    EXPECT_EQ(cp437ToUtf8("\xDB\x01\x7F"), "█☺⌂");
}

TEST(Cp437Text, CharactersWithoutACodeAreDropped) {
    EXPECT_EQ(toCp437("5 €"), "5 ");
    EXPECT_EQ(toCp437("a日本b"), "ab");
    EXPECT_EQ(toCp437("x\xF0\x9F\x98\x80y"), "xy");  // an emoji, four bytes
}

TEST(Cp437Text, InvalidUtf8IsDropped) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\xC3", "a"},             // sequence cut short at the end
        {"a\xC3z", "az"},           // continuation byte missing
        {"\xC0\xAF", ""},           // overlong "/"
        {"\xED\xA0\x80" "b", "b"},  // surrogate
        {"x\xFFy\x80", "xy"},       // bytes that never occur in UTF-8
        {"\xF4\x90\x80\x80", ""},   // beyond U+10FFFF
        {"gro\xDF", "gro"},         // Latin-1 sharp s, not UTF-8
    };
    for (const auto& [utf8, expected] : cases) {
        EXPECT_EQ(toCp437(utf8), expected) << "input of " << utf8.size() << " bytes";
    }
}

// A text that is only shown loses nothing from sight: a byte of another
// encoding (a folder named in Latin-1) is a replacement character in UTF-8,
// and a "?" in code page 437, as is a character without a code.
TEST(Cp437Text, ShownTextsMarkWhatTheyCannotShow) {
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        std::string bytes;
        std::string utf8;
        std::string cp437;
    };
    const Case cases[] = {
        {"f12b/\xE9t\xE9", "f12b/" + replacement + "t" + replacement, "f12b/?t?"},
        {"gr\xC3\xBC\xC3\x9F", "gr\xC3\xBC\xC3\x9F", "gr\x81\xE1"},  // UTF-8 as it is
        {"a\xC3", "a" + replacement, "a?"},
        {"\xED\xA0\x80" "b", replacement + replacement + replacement + "b", "???b"},
        {"5 \xE2\x82\xAC", "5 \xE2\x82\xAC", "5 ?"},  // the euro sign has no code
    };
    for (const Case& c : cases) {
        EXPECT_EQ(validUtf8(c.bytes), c.utf8) << c.bytes;
        EXPECT_EQ(toCp437Shown(validUtf8(c.bytes)), c.cp437) << c.bytes;
    }
}

// The letters French and Spanish need, and those the PC lacks, which an exact
// conversion refuses instead of dropping them.
TEST(Cp437Text, ExactConversionSaysWhenALetterIsMissing) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"fréquence théorique", "fr\x82quence th\x82orique"},
        {"¿Cuál?", "\xA8" "Cu\xA0l?"},
        {"Échantillon", "\x90" "chantillon"},
        {"año ñ Ñ ü ç Ç", "a\xA4o \xA4 \xA5 \x81 \x87 \x80"},
        {"groß", "gro\xE1"},
        {"œuvre", std::nullopt},          // no œ on the PC: a typist writes "oe"
        {"À gauche", std::nullopt},       // accented capitals beyond É and Ñ
        {"Ó", std::nullopt},
        {"5 €", std::nullopt},
        {"\u03B2", std::nullopt},        // beta would come back as the sharp s
        {"a\xC3", std::nullopt},         // broken UTF-8
        {"", ""},
    };
    for (const auto& [utf8, expected] : cases) {
        EXPECT_EQ(toCp437Exactly(utf8), expected) << utf8;
        if (expected) {
            EXPECT_EQ(cp437ToUtf8(*expected), utf8);
        }
    }
}

TEST(Cp437Table, CodesShowThePcCharacters) {
    const std::map<int, char32_t> characters = {
        {0, U' '},          {1, U'\u263A'},     {2, U'\u263B'},     {3, U'\u2665'},
        {16, U'\u25BA'},    {20, U'\u00B6'},    {65, U'A'},         {127, U'\u2302'},
        {128, U'\u00C7'},   {132, U'\u00E4'},   {179, U'\u2502'},   {205, U'\u2550'},
        {219, U'\u2588'},   {225, U'\u00DF'},   {236, U'\u221E'},   {255, U'\u00A0'},
    };
    for (const auto& [code, character] : characters) {
        EXPECT_EQ(cp437ToUnicode(static_cast<std::uint8_t>(code)), character) << "code " << code;
    }
}

TEST(Cp437Table, EveryCodeHasItsOwnCharacter) {
    for (int code = 1; code < 256; ++code) {
        const char32_t character = cp437ToUnicode(static_cast<std::uint8_t>(code));
        EXPECT_EQ(unicodeToCp437(character), code) << "code " << code;
    }
    EXPECT_EQ(unicodeToCp437(U'\u03B2'), 225);  // Greek beta, drawn as the sharp s
    EXPECT_EQ(unicodeToCp437(U'\u20AC'), std::nullopt);
}

TEST(Cp437Font, BlankCodesAreEmptyAndTheBlockIsFull) {
    EXPECT_EQ(glyphOf(0), Glyph{});
    EXPECT_EQ(glyphOf(' '), Glyph{});
    EXPECT_EQ(glyphOf(255), Glyph{});
    Glyph full{};
    full.fill(0xFF);
    EXPECT_EQ(glyphOf(219), full);
}

TEST(Cp437Font, LettersSitInsideTheCell) {
    for (const char letter : std::string("AHMW")) {
        const Glyph& glyph = glyphOf(static_cast<std::uint8_t>(letter));
        EXPECT_GT(inkPixels(glyph), 10) << letter;
        // A blank top and bottom row keep the text rows apart.
        EXPECT_EQ(glyph.front(), 0) << letter;
        EXPECT_EQ(glyph.back(), 0) << letter;
    }
}

TEST(Cp437Font, EveryShownCodeHasInkAndAGlyphOfItsOwn) {
    std::map<Glyph, int> codeOfGlyph;
    for (int code = 1; code < 255; ++code) {
        if (isBlankCode(code)) continue;
        const Glyph& glyph = glyphOf(static_cast<std::uint8_t>(code));
        EXPECT_GT(inkPixels(glyph), 0) << "code " << code;
        const auto [existing, inserted] = codeOfGlyph.emplace(glyph, code);
        EXPECT_TRUE(inserted) << "code " << code << " has the glyph of code " << existing->second;
    }
}

TEST(Cp437Font, DoubleLinesAndTrianglesAreDrawnAsSuch) {
    EXPECT_EQ(fullRows(glyphOf(196)), 1);  // ─
    EXPECT_EQ(fullRows(glyphOf(205)), 2);  // ═
    EXPECT_EQ(fullRows(glyphOf(206)), 0);  // ╬ has gaps in both lines
    EXPECT_NE(glyphOf(16), glyphOf(26));   // ► is not →
    EXPECT_NE(glyphOf(30), glyphOf(24));   // ▲ is not ↑
    EXPECT_GT(inkPixels(glyphOf(132)), inkPixels(glyphOf('a')));  // ä has its dots
}

}  // namespace
}  // namespace morvik
