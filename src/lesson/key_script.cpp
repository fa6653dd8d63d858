/*
 * Reads key scripts: text in which plain characters are keys and braced names are special keys or
 * holds. readItem takes one item at a byte position and says where the next begins, and both the
 * check in parseKeyScript and the playing in KeyScript go through it, so they cannot disagree
 * about what is valid. Parsing walks the whole script and throws the items away; KeyScript then
 * reads them again one at a time from its own copy of the text. Faults travel inside as a
 * ScriptFault with a byte offset, which parseKeyScript alone turns into the exception callers see.
 */
#include "lesson/key_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "pc/cp437.h"
#include "pc/pc_keys.h"

namespace morvik {
namespace {

// The characters pass through unsigned char because std::tolower is undefined for negative values,
// which bytes from 0x80 up can be in a plain char.
std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// A whole number or a decimal one, with nothing around it.
template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
    // std::from_chars skips no blanks and takes no plus sign, so " 5" and "+5" are refused, as is
    // "500ms", where it stops before the end. A value too large for the type comes back as an
    // error.
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::string> namedKey(std::string_view name) {
    static const std::array<std::pair<std::string_view, unsigned char>, 4> characterKeys = {{
        {"enter", control::enter}, {"esc", control::escape}, {"tab", control::tab},
        {"backspace", control::backspace},
    }};
    static const std::array<std::pair<std::string_view, unsigned char>, 14> extendedKeys = {{
        {"home", scan::home}, {"up", scan::up}, {"pgup", scan::pageUp}, {"left", scan::left},
        {"right", scan::right}, {"end", scan::end}, {"down", scan::down},
        {"pgdn", scan::pageDown}, {"ins", scan::insert}, {"del", scan::del},
        {"ctrl+left", scan::ctrlLeft}, {"ctrl+right", scan::ctrlRight},
        {"ctrl+end", scan::ctrlEnd}, {"ctrl+break", scan::ctrlBreak},
    }};
    const std::string key = lowerCase(name);
    for (const auto& [keyName, code] : characterKeys)
        if (key == keyName) return characterKey(code);
    for (const auto& [keyName, scanCode] : extendedKeys)
        if (key == keyName) return extendedKey(scanCode);
    // The test of key[1] refuses "f01", which would otherwise parse as 1 and pass for F1.
    if (key.size() >= 2 && key[0] == 'f') {
        const auto number = parseNumber<int>(std::string_view(key).substr(1));
        if (number && *number >= 1 && *number <= 12 && key[1] != '0')
            return extendedKey(scan::functionKey(*number));
    }
    // Six characters are "ctrl+" and one letter, so "ctrl+left" can match only in the table above.
    // The letter is made a capital again for control::ctrl.
    if (key.size() == 6 && key.starts_with("ctrl+") && key[5] >= 'a' && key[5] <= 'z')
        return characterKey(control::ctrl(static_cast<char>(key[5] - 'a' + 'A')));
    return std::nullopt;
}

// A place in the script that cannot be read: its byte, and why.
struct ScriptFault {
    // A byte offset into the script, turned into a character count only when the message is made.
    std::size_t at;
    std::string what;
};

// Being [[noreturn]], it may stand as the last statement of a function that returns a value, as in
// bracedItem.
[[noreturn]] void fail(std::size_t position, const std::string& what) { throw ScriptFault{position, what}; }

// Characters, not bytes: a UTF-8 character's continuation bytes are not counted.
std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The item of one braced name such as "Enter" or "wait 500".
ScriptItem bracedItem(std::string_view name, std::size_t position) {
    // Only the first blank splits the name. A first word other than the four below goes on to
    // namedKey with its argument still attached and ends as an unknown key.
    const std::size_t blank = name.find(' ');
    if (blank != std::string_view::npos) {
        const std::string word = lowerCase(name.substr(0, blank));
        const std::string_view argument = name.substr(blank + 1);
        if (word == "wait") {
            const auto ms = parseNumber<double>(argument);
            // std::from_chars also reads "nan" and "inf" as numbers, and a NaN would slip past
            // both range comparisons, hence the test for a finite value.
            if (!ms || !std::isfinite(*ms) || *ms < 0 || *ms > longestVirtualWaitMs)
                fail(position, "{wait MS} needs a number of milliseconds from 0 to " +
                                   std::to_string(static_cast<long>(longestVirtualWaitMs)) +
                                   ", one virtual day, not " + quotedExcerpt(argument));
            return ScriptWait{*ms};
        }
        if (word == "balls") {
            const auto count = parseNumber<long>(argument);
            if (!count || *count < 0 || *count > mostScriptBalls)
                fail(position, "{balls N} needs a whole number from 0 to " +
                                   std::to_string(mostScriptBalls) +
                                   ", where the ball count stops, not " + quotedExcerpt(argument));
            return ScriptBalls{*count};
        }
        if (word == "code") {
            const auto code = parseNumber<int>(argument);
            if (!code || *code < 0 || *code > 255)
                fail(position, "{Code N} needs a code 0-255, not " + quotedExcerpt(argument));
            // Built by length, so that {Code 0} gives a text of one null character and not an
            // empty one.
            return ScriptKey{std::string(1, static_cast<char>(*code))};
        }
        if (word == "scan") {
            const auto scanCode = parseNumber<int>(argument);
            if (!scanCode || *scanCode < 0 || *scanCode > 255)
                fail(position, "{Scan N} needs a scan code 0-255, not " + quotedExcerpt(argument));
            return ScriptKey{extendedKey(static_cast<unsigned char>(*scanCode))};
        }
    }
    if (auto key = namedKey(name)) return ScriptKey{std::move(*key)};
    fail(position, "unknown key name " + quotedExcerpt("{" + std::string(name) + "}"));
}

// The length of a UTF-8 character from its first byte: 0xC3 gives 2. A continuation byte, or one
// from 0xF8 up, cannot start a character and gives 0.
std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// Line ends are no keys: a script may be broken into lines, on any system.
std::size_t pastLineEnds(std::string_view script, std::size_t at) {
    while (at < script.size() && (script[at] == '\n' || script[at] == '\r')) ++at;
    return at;
}

struct ReadItem {
    ScriptItem item;
    std::size_t end;  // where the next item starts
};

// The item that starts at `at`, which is inside the script.
ReadItem readItem(std::string_view script, std::size_t at) {
    if (script[at] == '{') {
        // Tested before the search for "}", or "{{" would be taken as the start of a braced name.
        if (at + 1 < script.size() && script[at + 1] == '{') return {ScriptKey{"{"}, at + 2};
        const std::size_t close = script.find('}', at);
        if (close == std::string_view::npos) fail(at, "\"{\" without \"}\" (a literal \"{\" is \"{{\")");
        // For "{Esc}" at 0 the closing brace is at 4, so the name is the three characters from 1
        // and the next item starts at 5.
        return {bracedItem(script.substr(at + 1, close - at - 1), at), close + 1};
    }
    const std::size_t length = utf8Length(static_cast<unsigned char>(script[at]));
    // A bad first byte, or a character cut off by the end of the script, gives an empty code and
    // so fails the same size test as a character that code page 437 lacks.
    const std::string code =
        length == 0 || at + length > script.size() ? "" : toCp437(script.substr(at, length));
    if (code.size() != 1) fail(at, "a character without a code page 437 code");
    return {ScriptKey{code}, at + length};
}

}  // namespace

KeyScript parseKeyScript(std::string_view script, std::string_view before) {
    // Read whole once, so that a script that runs has no fault left in it.
    try {
        for (std::size_t at = pastLineEnds(script, 0); at < script.size();)
            at = pastLineEnds(script, readItem(script, at).end);
    } catch (const ScriptFault& fault) {
        // Counted from 1, line ends included: with "10:15 " before it, the script "ab{Foo}" fails
        // at 6 + 2 + 1 = character 9.
        const std::size_t character = characterCount(before) + characterCount(script.substr(0, fault.at)) + 1;
        throw std::invalid_argument("key script, at character " + std::to_string(character) + ": " + fault.what);
    }
    return KeyScript(std::string(script));
}

std::string quotedExcerpt(std::string_view text) {
    constexpr std::size_t longestExcerpt = 40;  // characters
    std::string out = "\"";
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const bool startsCharacter = (byte & 0xC0) != 0x80;
        // Only a first byte can trigger the cut, so no UTF-8 character is split. A text of exactly
        // 40 characters is quoted whole; the 41st brings the dots.
        if (startsCharacter && characters++ == longestExcerpt) return out + "\"...";
        if (byte == '\n') out += "\\n";
        else if (byte == '\r') out += "\\r";
        else if (byte == '\t') out += "\\t";
        else if (byte < 0x20 || byte == 0x7F) {
            static constexpr char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        } else if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out + "\"";
}

// at_ is worked out from text_, not from the parameter, which has been moved from by then. This
// relies on text_ being declared before at_.
KeyScript::KeyScript(std::string text) : text_(std::move(text)), at_(pastLineEnds(text_, 0)) { load(); }

void KeyScript::load() {
    // readItem needs a position inside the text. At the end current_ keeps the last item, so
    // callers have to ask atEnd() before current().
    if (atEnd()) return;
    ReadItem read = readItem(text_, at_);
    current_ = std::move(read.item);
    currentEnd_ = read.end;
}

void KeyScript::advance() {
    at_ = pastLineEnds(text_, currentEnd_);
    load();
}

std::vector<ScriptItem> KeyScript::items() const {
    std::vector<ScriptItem> all;
    // Reads from a fresh KeyScript over the same text, which leaves this one's reading place
    // alone.
    for (KeyScript rest(text_); !rest.atEnd(); rest.advance()) all.push_back(rest.current());
    return all;
}

// Takes the script by value, so advancing here does not move the caller's. The sum starts at the
// reading place, so a script already partly played counts only what is left of it.
double totalWaitMs(KeyScript script) {
    double ms = 0;
    for (; !script.atEnd(); script.advance())
        if (const auto* wait = std::get_if<ScriptWait>(&script.current())) ms += wait->ms;
    return ms;
}

std::ostream& operator<<(std::ostream& out, const ScriptItem& item) {
    if (const auto* wait = std::get_if<ScriptWait>(&item)) return out << "{wait " << wait->ms << "}";
    if (const auto* balls = std::get_if<ScriptBalls>(&item))
        return out << "{balls " << balls->count << "}";
    out << "key";
    // Codes print as numbers, since a key's text may hold a null or control character: {Scan 75}
    // shows as "key 0 75". Going through unsigned char keeps codes from 128 up positive.
    for (const unsigned char code : std::get<ScriptKey>(item).text) out << ' ' << int(code);
    return out;
}

}  // namespace morvik
