/*
 * Fills the language table with the English texts and keys and hands it out by reference through
 * the English specialisation of tableOf. The picture gets its texts through screenText, while the
 * voice, the web page and the command line help get plain strings. A sentence with names in braces
 * is a pattern; the German and Spanish tables use the same names, so the words around a name may
 * be translated and reordered, but the name itself has to stay as it is. countsFile and keepWords
 * are left to the defaults of their types, where the other two languages set entries of their own.
 */
#include "state/language_table.h"

namespace morvik {

// The English build: S for the pause, D for the diagram, P (proceed) back to the board.
template <>
const LanguageTable& tableOf<Language::English>() {
    // Empty braces give countsFile and keepWords the defaults declared with their types, so a
    // change to those defaults reaches the English output, while German and Spanish keep the
    // entries they set. The letter P serves twice: alone it leads back to the board, and with
    // Alt+Shift it is pageSaveKey, which pageHelp also writes out as Alt+Shift+P. A text split
    // over several literals is joined with nothing between, so each piece ends in its own space;
    // without it "the diagram, " and "the space bar" would run together. The help's description
    // and keys carry a \n at each line's end, so rewording them means breaking the lines anew.
    static const LanguageTable table{
        .pauseKeys = {"s", "S"},
        .diagramKeys = {"d", "D"},
        .backKeys = {"P", "p"},
        .delayCount = 300000,
        .title = screenText("M O R V I K - R O A R D   Binomial Distribution"),
        .probabilityLabel = screenText("p(Ball falls left) = "),
        .rowsLabel = screenText("Sample = rows n ="),
        .cancelLegend = screenText("Cancel   < ESC >"),
        .pauseLegend = screenText("Stop   < S >"),
        .diagramLegend = screenText("Diagram   < D >"),
        .ballsLabel = screenText("Number of balls:"),
        .promptLines = {screenText("What is the probabilty"), screenText("that the ball passes"),
                        screenText("a nail at its left side?"), screenText("(in percent)")},
        .diagramHeading = screenText("Frequency distribution after"),
        .experiments = screenText("experiments "),
        .theoreticalLegend = screenText(" theoretical frequency"),
        .simulatedLegend = screenText(" simulated frequency"),
        .diagramCancel = screenText("Cancel < ESC >"),
        .diagramProceed = screenText("Proceed < P >"),
        .sayQuestion = "What is the probability that the ball passes a nail at its left side, in percent?",
        .sayEntry = "Entered: {entry}",
        .sayRejected = "Redo from start: that is not a number. Enter the percentage again.",
        .sayOverflow = "Overflow: the number is too large. Redo from start: enter the percentage again.",
        .sayRunning = "The balls are falling, p = {p}. S pauses, D shows the diagram, "
                      "the space bar reads the counts, 1, 2 and 3 let 10, 100 and 1000 more fall, Esc ends.",
        .sayPaused = "Paused after {balls} balls, p = {p}. Counts:",
        .sayCounts = "{balls} balls. Counts:",
        .sayCount = "a = {a}: {count} balls",
        .sayCountOne = "a = {a}: 1 ball",
        .sayPace = "Pace {pace}.",
        .sayDiagram = "Frequency distribution after {balls} experiments, p = {p}. "
                      "Theoretical and simulated frequency:",
        .sayShares = "a = {a}: {theoretical} and {simulated} percent",
        .sayNoNumber = "none",
        .sayEnded = "MORVIK_E has ended.",
        .sayGoingOn = "The balls fall again, p = {p}.",
        .sayPausedOneBall = "Paused after 1 ball, p = {p}. Counts:",
        .sayCountsOneBall = "1 ball. Counts:",
        .sayDiagramOneBall = "Frequency distribution after 1 experiment, p = {p}. "
                             "Theoretical and simulated share:",
        .decimalMark = '.',
        .programName = "MORVIK_E",
        .htmlLang = "en",
        .pictureName = "MORVIK_E: the nail board with its falling balls, or the diagram of their frequencies",
        .pageHelp = "S Stop · D Diagram · P Proceed back to the board · 1 2 3 drop 10, 100, 1000 more · "
                    "+ − pace · ESC Cancel · F11 full screen · Space reads the counts · "
                    "Alt+Shift+P saves the picture and the counts · F6 leaves the page",
        .pageTouchHelp = "The buttons: Stop pauses and goes on · Diagram · Proceed back to the board · "
                         "10, 100, 1000 more balls · − + pace · Cancel, tapped twice, ends",
        .pageEnded = "MORVIK_E has ended.",
        .pageRestart = "Start again",
        .pageSave = "Save picture and counts",
        .pageBright = "Bright colours",
        .pageSaveKey = 'P',
        .seedWord = "seed",
        .countsHeads = {"a", "count", "share", "probability"},
        .countsFile = {},
        .keepWords = {},
        .noteReplay = "replay, a key takes over",
        .noteReplayOver = "replay over",
        .noteReplayStopped = "replay stopped, the keys are yours",
        .noteRecording = "recording",
        .recordingFailed = "recording failed",
        .timeOfDayRefused = "no time of day (0 <= S < 86400), the clock's is taken",
        .paceWord = "pace",
        .fastestPaceWord = "fastest",
        .strip = {.backspaceButton = "Backspace", .enterButton = "Enter", .endAgainButton = "Again to end",
                 .fasterButton = "faster", .slowerButton = "slower", .dropWord = "more",
                 .fullScreenButton = "Full screen",
                 .hideStrip = "Hide keys", .showStrip = "Show keys",
                 .statisticsButton = "Statistics",
                 .saved = "Saved as a download:", .notSaved = "Not saved:"},
        .lesson = {.sayStopped = "Stopped at {balls} balls.",
                   .sayStatistics = "Mean of a {mean}, binomial {lawMean}; standard deviation {deviation}, "
                                    "binomial {lawDeviation}; within one standard deviation {within1} percent, "
                                    "binomial {lawWithin1} percent; within two {within2} percent, "
                                    "binomial {lawWithin2} percent.",
                   .targetWord = "until",
                   .statisticsHeads = {"", "balls", "theory", "before", "theory"},
                   .statisticsRows = {"p", "N", "mean a", "std. dev.", "within 1 sd", "within 2 sd"}},
        .help = {
            .usage = "Usage: ",
            .option = "[OPTION]",
            .description =
                "Shows the binomial distribution on a nail board of 10 rows: balls fall one\n"
                "by one, and a diagram sets their shares beside the binomial probabilities.\n"
                "Without an option the program starts in a window.\n",
            .optionsHeading = "Options:\n",
            .keys = "Keys: {pause} pause, {diagram} diagram, {back} back to the board, Esc end, F11 full screen,\n"
                    "F12 keep the picture and the counts in the pictures folder; while the balls\n"
                    "fall or stand paused, + and - make them faster and slower; 1, 2 and 3 let\n"
                    "10, 100 and 1000 balls more fall and stop; F9 shows the statistics.\n",
            .unknownOption = "unknown option ",
            .needsValue = " needs a value ",
            .invalidValue = ": invalid value ",
            .seeHelp = "see",
            .openQuote = "\"",
            .closeQuote = "\"",
            .fileWord = "FILE",
            .options = {.help = "show this help and end",
                        .version = "show the version and end",
                        .timeOfDay = "seed from S seconds after midnight, 0 to 86399.99",
                        .record = "record the seed and each key in FILE, a new file",
                        .replay = "play the run recorded in FILE; any key takes over",
                        .pace = "start the balls at pace N: 1, 2, 4, 8, 16, 32, 300, 3000, 30000 or fastest",
                        .compare = "show the statistics beside those of the counts file FILE",
                        .speak = "say what the screens show, also without a screen reader",
                        .bright = "show the prompt and the simulated bars brighter, for a pale projector"},
        },
    };
    // One ball has patterns of its own, because filling 1 into sayPaused would give "after 1
    // balls"; whoever rewords sayPaused, sayCounts, sayCount or sayDiagram should reword its
    // partner for one ball too. sayCountOne has only the gap {a}, as its 1 is part of the text. In
    // the lesson's heads "theory" occurs twice, once after "balls" and once after "before", so the
    // place of a head, not its word, tells the two columns apart. The table is const and its first
    // construction is guarded by the language, so threads that call at the same moment get the
    // same finished object.
    return table;
}

}  // namespace morvik
