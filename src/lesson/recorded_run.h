#pragma once
// A run written down as a key script that plays it again: the time of day it
// was seeded from and the pace the balls started at (unless the first), then
// each key the program took, held back until the ball count or the wait at
// which the program took it.
//
//   {time-of-day 36125.5}{pace 4}{wait 2300}50{Enter}{balls 17}s{wait 4100}d{wait 3000}{Esc}
//
// The ball holds make a replay exact: a key taken between balls is taken
// after the same ball. The waits only keep the pace of the keys that the
// program sat waiting for (at the question, in a pause, on the diagram),
// where time changes nothing.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace morvik {

// The key script text of one key text: the character itself where it stands
// for itself, else its name in braces ({Enter}, {F12}, {Ctrl+C}, {Code 200},
// {Scan 30}). Throws std::invalid_argument for an empty text.
std::string keyScriptText(std::string_view keyText);

// A key script file that cannot be taken, said in one line.
struct UnreadableKeyFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The most a key script file may hold: a lesson's recording takes some
// kilobytes, so this is plenty, and a device or a runaway file is refused
// before it fills the memory.
inline constexpr std::size_t largestKeyScriptFileBytes = std::size_t(1) << 20;

// The text of a key script file (its path in UTF-8), without the byte-order mark at its start
// that some editors write. Throws UnreadableKeyFile when the file cannot be
// read (a folder, say) or holds more than largestKeyScriptFileBytes.
std::string readKeyScriptFile(const std::string& path);

// A recording's text split into the time of day at its start, if any, the
// pace the balls started at, if given ({pace N} after the time of day, N as
// --pace takes it), and the key script after them.
struct RecordedRun {
    std::optional<float> timeOfDay{};
    std::optional<int> pace{};  // a factor, or fastestPace
    std::string_view keys{};
    std::string_view head{};    // the text before the keys, for parseKeyScript's places
};
// Throws std::invalid_argument when the {time-of-day S} at the start is no
// time of day, or the {pace N} no pace.
RecordedRun splitRecordedRun(std::string_view text);

// Builds a recording as the program takes its keys.
class KeyRecorder {
public:
    // The run is seeded from this time of day.
    void seeded(float timeOfDay);
    // The balls start at this pace (the keys step it from there).
    void startedAtPace(int factor);
    // The program has waited for a key, doing nothing else.
    void programWaited() { waited_ = true; }
    // The program has thrown the waiting keys away: the next key must not
    // come before that.
    void keysDiscarded() { discarded_ = true; }
    // The program has taken this key with so many balls dropped, `ms` after
    // the start of the run.
    void keyTaken(std::string_view keyText, long ballsDropped, double ms);
    // The run was stopped from outside with so many balls dropped: a replay
    // goes on to the last of them.
    void stopped(long ballsDropped);

    // What has been added since the last call; the whole text is the sum.
    std::string takeNewText();

private:
    void holdForBalls(long ballsDropped);

    std::string pending_;
    long balls_ = 0;
    double lastKeyMs_ = 0;
    bool waited_ = false;
    bool discarded_ = false;
};

}  // namespace morvik
