// MORVIK_E, MORVIK_A, MORVIK_F and MORVIK_S: the same program in a window,
// each built with its own language.

#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/keep_on_request.h"
#include "app/program_loop.h"
#include "frontends/window/command_line.h"
#include "frontends/window/program_icon.h"
#include "frontends/window/user_message.h"
#include "keep/new_file.h"
#include "lesson/compared_run.h"
#include "lesson/key_script.h"
#include "lesson/recorded_run.h"
#include "lesson/recording_platform.h"
#include "lesson/replay_platform.h"
#include "platform/host_system.h"
#include "platform/sdl/ending_signal.h"
#include "platform/sdl/sdl_platform.h"
#include "console/font.h"
#include "console/console.h"
#include "state/language_table.h"

namespace {

using namespace morvik;

constexpr const char* programName = MORVIK_PROGRAM_NAME;
constexpr Language language = Language::MORVIK_LANGUAGE;

// A file named on the command line that the program will not take, said in
// one line: the command line is at fault (status 2).
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Replay {
    std::optional<float> timeOfDay;
    std::optional<int> pace;
    KeyScript script;
};

Replay readReplay(const std::string& path) {
    try {
        const std::string recording = readKeyScriptFile(path);
        const RecordedRun run = splitRecordedRun(recording);
        return {run.timeOfDay, run.pace, parseKeyScript(run.keys, run.head)};
    } catch (const UnreadableKeyFile& error) {
        throw Refused(error.what());
    } catch (const std::invalid_argument& error) {
        throw Refused(path + ": " + error.what());
    }
}

// A recording goes into a new file, so that no file is ever lost to it: not
// a lesson recorded before, nor the one being replayed.
void checkRecordPath(const WindowOptions& lesson) {
    if (!lesson.recordPath) return;
    const std::filesystem::path path = pathOfUtf8(*lesson.recordPath);
    std::error_code error;
    if (lesson.replayPath && std::filesystem::equivalent(pathOfUtf8(*lesson.replayPath), path, error))
        throw Refused("--record " + *lesson.recordPath + " is the file that --replay plays");
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        throw Refused("--record " + *lesson.recordPath + " exists; a recording goes into a new file");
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

// The program's own glyphs, for the notes that the window lays over the picture.
const NoteFont& noteFont() {
    static const NoteFont font = [] {
        NoteFont glyphs{};
        for (int code = 0; code < 256; ++code) glyphs[code] = glyphOf(static_cast<std::uint8_t>(code));
        return glyphs;
    }();
    return font;
}

std::optional<RunStatistics> readCompared(const WindowOptions& lesson) {
    if (!lesson.comparePath) return std::nullopt;
    try {
        return comparedRun(*lesson.comparePath);
    } catch (const UnreadableKeyFile& error) {
        throw Refused(error.what());
    }
}

int run(const WindowOptions& lesson) {
    checkRecordPath(lesson);
    std::optional<Replay> replay;
    if (lesson.replayPath) replay = readReplay(*lesson.replayPath);
    const std::optional<RunStatistics> compared = readCompared(lesson);
    // Made when the recording begins, once the window is open.
    std::optional<NewFile> recordFile;
    if (lesson.recordPath) recordFile.emplace(pathOfUtf8(*lesson.recordPath));

    const LanguageTable& table = languageTable(language);
    const auto window = openSdlPlatform(
        {.title = programName,
         .icon = programIcon(),
         .timeOfDay = lesson.timeOfDay ? lesson.timeOfDay : replay ? replay->timeOfDay : std::nullopt,
         .seedWord = table.seedWord,
         .keepWords = table.keepWords,
         .paceWords = {table.paceWord, table.fastestPaceWord},
         .targetWord = table.lesson.targetWord,
         .noteFont = &noteFont(),
         .speak = lesson.speak,
         .speechLanguage = table.htmlLang,
         .bright = lesson.bright});
    TitleNotes notes(*window);
    KeepOnRequest keeper(*window);  // F12, and the statistics beside the picture
    keeper.compareWith(compared);
    Platform* platform = window.get();

    std::optional<ReplayPlatform> replayer;
    if (replay) {
        replayer.emplace(*platform, std::move(replay->script), [&notes, &table](ReplayEnd end) {
            notes.replay(end == ReplayEnd::ScriptOver ? table.noteReplayOver : table.noteReplayStopped);
        });
        notes.replay(table.noteReplay);
        platform = &*replayer;
    }
    std::optional<Recording> recorder;
    if (recordFile) {
        recorder.emplace(
            [&recordFile](std::string_view piece) -> std::string {
                const int error = recordFile->append(piece);
                return error == 0 ? "" : std::strerror(error);
            },
            [&notes, &table](const std::string& reason) { notes.recording(table.recordingFailed + ": " + reason); });
        notes.recording(table.noteRecording);
    }
    // The recording first, as it writes down what the others then act on.
    ObserverList observers;
    if (recorder) observers.add(*recorder);
    if (replayer) observers.add(*replayer);
    observers.add(keeper);
    observers.add(*window);

    Console console(*platform, observers);
    // A replay runs at the pace its recording started at, unless told otherwise.
    const int pace = lesson.pace ? *lesson.pace : replay && replay->pace ? *replay->pace : 1;
    Program program{.console = console, .language = table, .pace = pace};
    keeper.keepCountsOf(program);
    int status = 0;
    try {
        status = runProgram(program);
    } catch (const SessionOver&) {
        if (recorder) recorder->stopped();  // the window was closed, or a signal came
        // A run ended by a signal is no success: 128 + its number, as a shell reports one.
        if (const int signal = endingSignal()) status = 128 + signal;
    }
    if (recorder && !recorder->failure().empty()) {
        tellUser(programName, "", std::string(programName) + ": the recording " + *lesson.recordPath +
                                      " is not complete: " + recorder->failure() + '\n');
        return 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        ignoreFileSizeSignal();
        const std::vector<std::string> utf8Words = utf8Arguments(argc, argv);
        const std::vector<std::string_view> arguments(utf8Words.begin(), utf8Words.end());
        const CommandLineOutcome commandLine = parseCommandLine(
            arguments, {.name = programName, .version = MORVIK_VERSION, .language = language});
        if (!commandLine.run) {
            tellUser(programName, commandLine.standardOutput, commandLine.standardError);
            return commandLine.exitStatus;
        }
        return run(*commandLine.run);
    } catch (const Refused& refusal) {
        tellUser(programName, "", std::string(programName) + ": " + refusal.what() + '\n');
        return 2;
    } catch (const std::exception& failure) {
        // The window could not open, or nothing more could be had of the system.
        tellUser(programName, "", std::string(programName) + ": " + failure.what() + '\n');
        return 1;
    } catch (...) {
        tellUser(programName, "", std::string(programName) + ": an unknown failure\n");
        return 1;
    }
}
