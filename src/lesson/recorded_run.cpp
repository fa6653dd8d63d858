/*
 * Turns a run into key script text and takes such text apart again. KeyRecorder spells each key
 * through keyScriptText, puts a ball hold or a wait before it where one is needed, and gathers the
 * text in pending_ until takeNewText hands it over. For reading, readKeyScriptFile loads a file
 * whole, and splitRecordedRun cuts the time of day and the pace off the front of a text. Both
 * directions use the same two item prefixes, and the time of day must stand before the pace.
 */
#include "lesson/recorded_run.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>

#include "keep/new_file.h"
#include "lesson/key_script.h"
#include "pc/pc_keys.h"
#include "pc/shortest_text.h"
#include "platform/pace_note.h"
#include "platform/time_of_day.h"

namespace morvik {
namespace {

constexpr std::string_view timeOfDayItem = "{time-of-day ";
constexpr std::string_view paceItem = "{pace ";

std::string braced(std::string_view word, int number) {
    return "{" + std::string(word) + " " + std::to_string(number) + "}";
}

std::string characterText(unsigned char code) {
    switch (code) {
        case control::enter: return "{Enter}";
        case control::escape: return "{Esc}";
        case control::tab: return "{Tab}";
        case control::backspace: return "{Backspace}";
        case '{': return "{{";
        default: break;
    }
    // Code 3 gives 'A' + 3 - 1, so {Ctrl+C}.
    if (code >= control::ctrl('A') && code <= control::ctrl('Z'))
        return std::string("{Ctrl+") + char('A' + code - control::ctrl('A')) + "}";
    if (code >= control::firstPrintable && code < 127) return std::string(1, static_cast<char>(code));
    // Left for 0, 28 to 31 and everything from 127 up.
    return braced("Code", code);
}

std::string extendedText(unsigned char scanCode) {
    struct Name {
        unsigned char scanCode;
        const char* name;
    };
    // The names the key script reads.
    static constexpr Name names[] = {
        {scan::ctrlBreak, "Ctrl+Break"}, {scan::home, "Home"},   {scan::up, "Up"},
        {scan::pageUp, "PgUp"},          {scan::left, "Left"},   {scan::right, "Right"},
        {scan::end, "End"},              {scan::down, "Down"},   {scan::pageDown, "PgDn"},
        {scan::insert, "Ins"},           {scan::del, "Del"},     {scan::ctrlLeft, "Ctrl+Left"},
        {scan::ctrlRight, "Ctrl+Right"}, {scan::ctrlEnd, "Ctrl+End"},
    };
    for (const auto& [code, name] : names)
        if (code == scanCode) return std::string("{") + name + "}";
    // Tried one by one because the codes are no single range: F10 is 68, F11 is 133.
    for (int n = 1; n <= 12; ++n)
        if (scan::functionKey(n) == scanCode) return "{F" + std::to_string(n) + "}";
    // A key without a name above keeps its number: Ctrl+Home becomes {Scan 119}.
    return braced("Scan", scanCode);
}

}  // namespace

std::string keyScriptText(std::string_view keyText) {
    if (keyText.empty()) throw std::invalid_argument("an empty key text");
    // Code 0 followed by 72 is one key, {Up}; any other text is spelled byte by byte.
    if (keyText.size() == 2 && keyText[0] == '\0') return extendedText(static_cast<unsigned char>(keyText[1]));
    std::string text;
    for (const char code : keyText) text += characterText(static_cast<unsigned char>(code));
    return text;
}

std::string readKeyScriptFile(const std::string& path) {
    // Reads errno when called, so call it straight after the failure.
    const auto cannotRead = [&path] { return UnreadableKeyFile("cannot read " + path + ": " + std::strerror(errno)); };
    // Its kind is checked before it is opened: opening a pipe waits for a
    // writer, and reading a device may never end.
    std::error_code statusError;
    const std::filesystem::path file = pathOfUtf8(path);
    const auto kind = std::filesystem::status(file, statusError).type();
    if (kind == std::filesystem::file_type::directory)
        throw UnreadableKeyFile("cannot read " + path + ": " + std::strerror(EISDIR));
    // A missing file or a failed status goes on to the open below, whose errno gives the reason.
    if (kind != std::filesystem::file_type::regular && kind != std::filesystem::file_type::not_found &&
        kind != std::filesystem::file_type::none)
        throw UnreadableKeyFile("cannot read " + path + ": a device or a pipe, not a file of keys");
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened(openToRead(file), std::fclose);
    if (!opened) throw cannotRead();
    // In pieces, and no further than one byte past the limit: a device or a
    // pipe may never end.
    std::string text;
    char piece[16384];
    // A file of exactly 1048576 bytes fills 64 pieces, the next read gets nothing, and it is
    // accepted; one byte more is refused below.
    while (text.size() <= largestKeyScriptFileBytes) {
        const std::size_t read = std::fread(piece, 1, sizeof piece, opened.get());
        text.append(piece, read);
        if (read < sizeof piece) break;
    }
    // A short piece may mean the end or an error; only ferror tells them apart.
    if (std::ferror(opened.get())) throw cannotRead();
    if (text.size() > largestKeyScriptFileBytes)
        throw UnreadableKeyFile(path + " is larger than " + std::to_string(largestKeyScriptFileBytes) +
                                " bytes (1 MB), more than a key script holds");
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) text.erase(0, byteOrderMark.size());
    return text;
}

namespace {

// The value of the item `{word value}` at the start of `text`, if it starts
// with one, and `text` taken past it.
std::optional<std::string_view> takeHeadItem(std::string_view& text, std::string_view item) {
    // Line ends are no keys, before the items too.
    text.remove_prefix(std::min(text.find_first_not_of("\r\n"), text.size()));
    // Without the item, the line ends skipped above stay skipped.
    if (!text.starts_with(item)) return std::nullopt;
    const std::size_t close = text.find('}');
    if (close == std::string_view::npos)
        throw std::invalid_argument("\"" + std::string(item) + "\" without \"}\"");
    // For "{pace 4}50" the brace is at 7 and the item is 6 long: the value is "4", and "50"
    // remains.
    const std::string_view value = text.substr(item.size(), close - item.size());
    text = text.substr(close + 1);
    return value;
}

}  // namespace

RecordedRun splitRecordedRun(std::string_view text) {
    // The keys and the head are views into the caller's text, which must outlive the result.
    RecordedRun run{.keys = text};
    if (const auto value = takeHeadItem(run.keys, timeOfDayItem)) {
        run.timeOfDay = parseTimeOfDay(*value);
        if (!run.timeOfDay)
            throw std::invalid_argument("{time-of-day S} needs seconds since midnight, 0 <= S < 86400, not " +
                                        quotedExcerpt(*value));
    }
    if (const auto value = takeHeadItem(run.keys, paceItem)) {
        run.pace = paceNamed(*value);
        if (!run.pace)
            throw std::invalid_argument("{pace N} needs 1, 2, 4, 8, 16, 32, 300, 3000, 30000 or fastest, not " +
                                        quotedExcerpt(*value));
    }
    // The keys are always the tail of the text, so the difference in length is the head, skipped
    // line ends included.
    run.head = text.substr(0, text.size() - run.keys.size());
    return run;
}

void KeyRecorder::seeded(float timeOfDay) {
    pending_ += std::string(timeOfDayItem) + shortestText(timeOfDay) + "}";
}

void KeyRecorder::startedAtPace(int factor) {
    // Factor 1 writes nothing, and splitRecordedRun then leaves the pace empty.
    if (factor != 1) pending_ += std::string(paceItem) + paceName(factor) + "}";
}

void KeyRecorder::holdForBalls(long ballsDropped) {
    if (ballsDropped <= balls_) return;
    pending_ += "{balls " + std::to_string(ballsDropped) + "}";
    balls_ = ballsDropped;
}

void KeyRecorder::keyTaken(std::string_view keyText, long ballsDropped, double ms) {
    // New balls make a wait needless. With none, a last key at 1000 ms and this one at 5100.4 give
    // {wait 4100}; the first key counts from 0.
    if (ballsDropped > balls_) {
        holdForBalls(ballsDropped);
    } else if (waited_ || discarded_) {
        pending_ += "{wait " + std::to_string(std::lround(std::max(0.0, ms - lastKeyMs_))) + "}";
    }
    pending_ += keyScriptText(keyText);
    lastKeyMs_ = ms;
    // Cleared after a ball hold too: both flags tell only of the time since the previous key.
    waited_ = false;
    discarded_ = false;
}

void KeyRecorder::stopped(long ballsDropped) { holdForBalls(ballsDropped); }

// Only the text is emptied; the ball count and key time stay, so the next piece carries on from
// this one.
std::string KeyRecorder::takeNewText() { return std::exchange(pending_, {}); }

}  // namespace morvik
