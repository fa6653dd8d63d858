/*
 * Checks how key script text is parsed into a list of keys, timed waits and ball counts, and how
 * bad scripts are refused. Accepted scripts are compared item by item with expected lists; refused
 * ones must throw std::invalid_argument. The last tests read the message itself: the place it
 * names, the part of the script it quotes and its length.
 */
#include "lesson/key_script.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace morvik {
namespace {

ScriptItem key(std::string text) { return ScriptKey{std::move(text)}; }
// An extended key is two characters, a zero byte and then the scan code. The cast is needed
// because codes such as 133 do not fit a signed char, and braces refuse a narrowing conversion.
ScriptItem extended(int scanCode) { return ScriptKey{std::string{'\0', static_cast<char>(scanCode)}}; }

struct ScriptCase {
    std::string script;
    std::vector<ScriptItem> expected;
};

// GoogleTest prints a parameter with this operator, so a failing case shows its script.
std::ostream& operator<<(std::ostream& out, const ScriptCase& c) { return out << '"' << c.script << '"'; }

class KeyScriptReads : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(KeyScriptReads, IntoKeyTextsAndHolds) {
    EXPECT_EQ(parseKeyScript(GetParam().script).items(), GetParam().expected) << GetParam().script;
}

// Names are read without regard to case, and text outside braces gives one key per character.
// "{{}" is the key for an opening brace, while a closing brace on its own is a plain key, so
// "{{}x}" gives four keys. Ctrl with a letter gives the letter's place in the alphabet: Ctrl+Z is
// 26. {Code 0} is a single zero byte, but Ctrl+Break is two, which is why its text is built with
// an explicit length.
INSTANTIATE_TEST_SUITE_P(
    Scripts, KeyScriptReads,
    ::testing::Values(
        ScriptCase{"", {}},
        ScriptCase{"50 .5", {key("5"), key("0"), key(" "), key("."), key("5")}},
        ScriptCase{"{Enter}{Esc}{Tab}{Backspace}", {key("\r"), key("\x1b"), key("\t"), key("\b")}},
        ScriptCase{"{F1}{F9}{F10}{F11}{F12}",
                   {extended(59), extended(67), extended(68), extended(133), extended(134)}},
        ScriptCase{"{Home}{Up}{PgUp}{Left}{Right}{End}{Down}{PgDn}{Ins}{Del}",
                   {extended(71), extended(72), extended(73), extended(75), extended(77),
                    extended(79), extended(80), extended(81), extended(82), extended(83)}},
        ScriptCase{"{Ctrl+Left}{Ctrl+Right}{Ctrl+End}", {extended(115), extended(116), extended(117)}},
        ScriptCase{"{Ctrl+A}{Ctrl+C}{Ctrl+Z}", {key("\x01"), key("\x03"), key("\x1a")}},
        ScriptCase{"{Ctrl+Break}", {key(std::string("\0\0", 2))}},
        ScriptCase{"{Code 0}{Code 27}{Code 255}", {key(std::string(1, '\0')), key("\x1b"), key("\xff")}},
        ScriptCase{"{enter}{ESC}{f1}{ctrl+c}", {key("\r"), key("\x1b"), extended(59), key("\x03")}},
        ScriptCase{"{{}x}", {key("{"), key("}"), key("x"), key("}")}},
        // German letters arrive as their code page 437 codes.
        ScriptCase{"ä{Code 132}ß", {key("\x84"), key("\x84"), key("\xe1")}},
        ScriptCase{"5{wait 500}x{balls 200}{Esc}{wait 33.5}",
                   {key("5"), ScriptWait{500}, key("x"), ScriptBalls{200}, key("\x1b"),
                    ScriptWait{33.5}}},
        ScriptCase{"{wait 0}{balls 0}", {ScriptWait{0}, ScriptBalls{0}}},
        // Line ends are no keys, from any system; named, Enter is a key.
        ScriptCase{"5\r\n0\n{Enter}\r\n\r\n{wait 5}\n", {key("5"), key("0"), key("\r"), ScriptWait{5}}},
        ScriptCase{"\r\n", {}},
        // The largest: one virtual day, and the count where the ball count stops.
        ScriptCase{"{wait 86400000}{balls 16777216}", {ScriptWait{86400000}, ScriptBalls{16777216}}}));

class KeyScriptRejects : public ::testing::TestWithParam<std::string> {};

TEST_P(KeyScriptRejects, WithAMessageNamingTheScript) {
    try {
        parseKeyScript(GetParam());
        // FAIL records the failure and returns from the test, so a script wrongly accepted does
        // not reach the handler below.
        FAIL() << "accepted " << GetParam();
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("key script"), std::string::npos) << error.what();
    }
}

// Several cases sit just past a limit: 86400000.5 is half a millisecond over the longest wait, and
// 256 is one over the largest code. 16777217 has no float of its own and would round to the
// permitted 16777216, so the limit has to be checked before any such rounding.
INSTANTIATE_TEST_SUITE_P(Scripts, KeyScriptRejects,
                         ::testing::Values("{Foo}", "ab{Enter", "{", "{}", "{F0}", "{F13}",
                                           "{Ctrl+1}", "{Ctrl+}", "{wait}", "{wait -1}",
                                           "{wait 5ms}", "{wait inf}", "{balls 1.5}",
                                           "{balls -2}", "{Code 256}", "{Code -1}", "{Code x}",
                                           "{wait 86400000.5}", "{wait 1e300}",
                                           "{balls 16777217}", "{balls 16777218}",
                                           "{balls 99999999999999999999}",
                                           "\xe2\x82\xac",  // the euro sign has no code
                                           "\xff",          // not UTF-8
                                           "\xc3"));        // a character cut short

TEST(KeyScriptErrors, NameTheUnknownKeyAndItsPlace) {
    try {
        parseKeyScript("ab{Entr}");
        FAIL();
    } catch (const std::invalid_argument& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("{Entr}"), std::string::npos) << message;
        // Places count from 1 and point at the opening brace: a is 1, b is 2, the brace is 3.
        EXPECT_NE(message.find("character 3"), std::string::npos) << message;
    }
}

std::string messageOf(std::string_view script, std::string_view before = {}) {
    try {
        parseKeyScript(script, before);
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    // Holds none of the parts looked for below, so a script that is accepted fails its case.
    return "accepted";
}

// A message names the place by its character in the file, counted from the
// start of what stood before the script, and quotes the script in a short
// excerpt on one line, however long or broken into lines the script is.
TEST(KeyScriptErrors, CountCharactersAndQuoteAShortExcerptOnOneLine) {
    // Over a million characters, to show that the message does not grow with the script.
    const std::string longName = "{" + std::string(1 << 20, 'x') + "}";
    struct Case {
        std::string script;
        std::string before;
        std::string part;  // of the message
    };
    // Two letters of two bytes each put {Bogus} at character 3, not 5. The text before the second
    // script is 15 characters and a two-character line end, so that script starts at 18. Line
    // ends, control characters, quotes and backslashes are quoted as escapes. The long name is cut
    // after 40 characters, the brace and 39 letters, with the dots outside the quotes.
    const Case cases[] = {
        {"\xc3\xbc\xc3\xbc{Bogus}", "", "at character 3: unknown key name \"{Bogus}\""},
        {"{Bogus}", "{time-of-day 5}\r\n", "at character 18: "},
        {"{wait 1\r\n2}", "", "not \"1\\r\\n2\""},
        {"{Code \x1b}", "", "not \"\\x1B\""},
        {"{Scan \"\\}", "", "not \"\\\"\\\\\""},
        {longName, "", "unknown key name \"{" + std::string(39, 'x') + "\"..."},
        {"{wait " + std::string(50, '\xc3') + "}", "", "..."},
    };
    for (const Case& c : cases) {
        const std::string message = messageOf(c.script, c.before);
        // The output is cut to 200 characters so that a failure with the long name does not flood
        // the log.
        EXPECT_NE(message.find(c.part), std::string::npos) << message.substr(0, 200);
        EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos) << message.substr(0, 200);
        EXPECT_LT(message.size(), 200u) << message.substr(0, 200);
    }
}

}  // namespace
}  // namespace morvik
