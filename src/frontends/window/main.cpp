// MORVIK_E and MORVIK_A: the same program in a window, each built with its
// own language.

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/keep_on_request.h"
#include "app/program.h"
#include "frontends/window/command_line.h"
#include "frontends/window/program_icon.h"
#include "lesson/key_script.h"
#include "lesson/recorded_run.h"
#include "lesson/recording_platform.h"
#include "lesson/replay_platform.h"
#include "platform/sdl/sdl_platform.h"
#include "screen/screen_service.h"
#include "state/language_table.h"

namespace {

using namespace morvik;

constexpr const char* programName = MORVIK_PROGRAM_NAME;
constexpr Language language = Language::MORVIK_LANGUAGE;

// Something the program cannot start with, said in one line.
struct CannotStart : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Replay {
    std::optional<float> timeOfDay;
    KeyScript script;
};

Replay readReplay(const std::string& path) {
    const auto recording = readKeyScriptFile(path);
    if (!recording) throw CannotStart("cannot read " + path + ": " + std::strerror(errno));
    try {
        const RecordedRun run = splitRecordedRun(*recording);
        return {run.timeOfDay, parseKeyScript(run.keys)};
    } catch (const std::invalid_argument& error) {
        throw CannotStart(path + ": " + error.what());
    }
}

// The words after the title: what replays and what records.
class TitleNotes {
public:
    explicit TitleNotes(WindowPlatform& window) : window_(window) {}
    void replay(std::string note) { replay_ = std::move(note); show(); }
    void recording(std::string note) { recording_ = std::move(note); show(); }

private:
    void show() {
        std::string note = replay_;
        if (!recording_.empty()) note += (note.empty() ? "" : " - ") + recording_;
        window_.setTitleNote(note);
    }
    WindowPlatform& window_;
    std::string replay_;
    std::string recording_;
};

int run(const WindowOptions& lesson) {
    std::optional<Replay> replay;
    if (lesson.replayPath) replay = readReplay(*lesson.replayPath);
    std::ofstream recordFile;
    if (lesson.recordPath) {
        recordFile.open(*lesson.recordPath, std::ios::binary | std::ios::trunc);
        if (!recordFile) throw CannotStart("cannot write " + *lesson.recordPath + ": " + std::strerror(errno));
    }

    const auto window = openSdlPlatform(
        {.title = programName,
         .icon = programIcon(),
         .timeOfDay = lesson.timeOfDay ? lesson.timeOfDay : replay ? replay->timeOfDay : std::nullopt});
    TitleNotes notes(*window);
    KeepOnRequest keeper(*window);  // F12
    Platform* platform = &keeper;

    std::optional<ReplayPlatform> replayer;
    if (replay) {
        replayer.emplace(*platform, std::move(replay->script), [&notes](ReplayEnd end) {
            notes.replay(end == ReplayEnd::ScriptOver ? "replay over" : "replay stopped, the keys are yours");
        });
        notes.replay("replay, a key takes over");
        platform = &*replayer;
    }
    std::optional<RecordingPlatform> recorder;
    if (lesson.recordPath) {
        recorder.emplace(*platform, recordFile);
        notes.recording("recording");
        platform = &*recorder;
    }

    ScreenService screen(*platform);
    Program program{.screen = screen, .language = languageTable(language)};
    keeper.keepCountsOf(program.sim);
    int status = 0;
    try {
        status = runProgram(program);
    } catch (const SessionOver&) {
        if (recorder) recorder->stopped();  // the window was closed
    }
    if (recorder && !recordFile.flush())
        std::cerr << programName << ": the recording " << *lesson.recordPath << " is not complete\n";
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const CommandLineOutcome commandLine = parseCommandLine(
        arguments, {.name = programName, .version = MORVIK_VERSION, .language = language});
    if (!commandLine.run) {
        std::cout << commandLine.standardOutput;
        std::cerr << commandLine.standardError;
        return commandLine.exitStatus;
    }
    try {
        return run(*commandLine.run);
    } catch (const WindowUnavailable& failure) {
        std::cerr << programName << ": " << failure.what() << '\n';
        return 1;
    } catch (const CannotStart& failure) {
        std::cerr << programName << ": " << failure.what() << '\n';
        return 1;
    }
}
