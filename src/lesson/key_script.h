#pragma once
// Key scripts, the lesson tools' language: a text in which characters stand
// for themselves and names in braces stand for keys and for holds. The runner
// types one, a recording writes one, a replay plays one.
//
//   {Enter} {Esc} {Tab} {Backspace} {Del} {Ins} {Home} {End} {Left} {Right}
//   {Up} {Down} {PgUp} {PgDn} {F1}..{F12} {Ctrl+A}..{Ctrl+Z} {Ctrl+Left}
//   {Ctrl+Right} {Ctrl+End} {Ctrl+Break}   named keys (names in any case)
//   {Code N}     the one character of code N, 0-255
//   {Scan N}     the extended key of scan code N: code 0, then N
//   {{           a literal "{"
//   {wait MS}    holds the following keys back for MS virtual milliseconds,
//                at most one virtual day
//   {balls N}    holds them back until ball N has landed, N at most 2^24
//
// Line ends (LF, CR LF or CR alone) are no keys, wherever they stand: the
// Enter key is {Enter}.

#include <iosfwd>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace morvik {

// The longest {wait MS}, and the longest a run may go on after its script:
// one virtual day, longer than any lesson, so that every run ends soon.
inline constexpr double longestVirtualWaitMs = 24.0 * 60 * 60 * 1000;

// The most balls {balls N} can wait for: the program counts its balls in
// single precision, which stops counting by ones at 2^24.
inline constexpr long mostScriptBalls = 1L << std::numeric_limits<float>::digits;

// One key text, as pollKey hands it to the program.
struct ScriptKey {
    std::string text;
    bool operator==(const ScriptKey&) const = default;
};

// Holds the rest back for this long, counted from when every key before it
// has been taken.
struct ScriptWait {
    double ms;
    bool operator==(const ScriptWait&) const = default;
};

// Holds the rest back until ballsDropped has reached this count at a key poll
// (the program polls only between balls, so that ball has landed).
struct ScriptBalls {
    long count;
    bool operator==(const ScriptBalls&) const = default;
};

using ScriptItem = std::variant<ScriptKey, ScriptWait, ScriptBalls>;

// A key script, read item by item as it is played. It keeps only its text,
// so that it takes the memory of that text and no more, however long it is.
class KeyScript {
public:
    KeyScript() = default;

    bool atEnd() const { return at_ == text_.size(); }
    // The item at the reading place; only when not at the end.
    const ScriptItem& current() const { return current_; }
    void advance();

    // Every item from the start.
    std::vector<ScriptItem> items() const;

private:
    friend KeyScript parseKeyScript(std::string_view script, std::string_view before);
    explicit KeyScript(std::string text);
    void load();

    std::string text_;
    std::size_t at_ = 0;          // where the current item starts
    std::size_t currentEnd_ = 0;  // and where it ends
    ScriptItem current_;
};

// Throws std::invalid_argument naming the place that cannot be read, by its
// character counted from the start of the file: `before` is the text that
// stood before the script there (a recording's time of day, say).
KeyScript parseKeyScript(std::string_view script, std::string_view before = {});

// A piece of a script as a message quotes it: in quotes, line ends and other
// control characters escaped (\n, \r, \x1B), and cut after 40 characters.
std::string quotedExcerpt(std::string_view text);

// The virtual milliseconds that the script's {wait MS} add up to.
double totalWaitMs(KeyScript script);

std::ostream& operator<<(std::ostream& out, const ScriptItem& item);

}  // namespace morvik
