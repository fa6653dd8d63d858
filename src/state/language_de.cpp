/*
 * Gives the program its German words, keys, number marks and counts file layout as one constant
 * table, built the first time tableOf is asked for German and handed out by reference from then
 * on. The texts fall into groups by their reader: short pieces passed through screenText for the
 * picture, full sentences to be spoken, captions for the web page and its button strip, and the
 * command line help. Names in braces, such as {balls} or {p}, are gaps for the values of a run.
 * The data has to agree with itself, because key letters and the program's name are written out in
 * several texts.
 */
#include "state/language_table.h"

namespace morvik {

// The German build: H (anhalten) for the pause, T (Tabelle) for the diagram,
// W (weiter) back to the board.
template <>
const LanguageTable& tableOf<Language::German>() {
    // Designated initialisers must follow the order in which LanguageTable declares its members,
    // so a new text goes in at its member's place. The pause key is listed in both cases and its H
    // is written again in pauseLegend, sayRunning and pageHelp, so another letter has to change in
    // all of them; help.keys names it only as {pause}. The prompt is cut by hand, with hyphens
    // inside words, into four lines of at most 28 characters, which is 224 pixels in cells 8 wide.
    // sayQuestion holds the same question as one sentence without those hyphens, so that a voice
    // does not read broken words.
    static const LanguageTable table{
        .pauseKeys = {"h", "H"},
        .diagramKeys = {"t", "T"},
        .backKeys = {"W", "w"},
        .delayCount = 100000,
        .title = screenText("M O R V I K - B R E T T  -  binomische Verteilung"),
        .probabilityLabel = screenText("p(Kugel fällt links) = "),
        .rowsLabel = screenText("Stichprobe n ="),
        .cancelLegend = screenText("Abbruch < ESC >"),
        .pauseLegend = screenText("Anhalten   < H >"),
        .diagramLegend = screenText("Tabelle   < T >"),
        .ballsLabel = screenText("Zahl der Kugeln:"),
        .promptLines = {screenText("Wie groß ist die Wahrschein-"),
                        screenText("lichkeit, daß die Kugel je-"),
                        screenText("weils links am Nagel vorbei-"), screenText("geht (in Prozent)")},
        .diagramHeading = screenText("Häufigkeitsverteilung nach"),
        .experiments = screenText("Versuchen "),
        .theoreticalLegend = screenText(" theor. Häufigkeit"),
        .simulatedLegend = screenText(" Häufigkeit am Brett"),
        .diagramCancel = screenText("Abbruch < ESC >"),
        .diagramProceed = screenText("Weiter < W >"),
        .sayQuestion = "Wie groß ist die Wahrscheinlichkeit, dass die Kugel jeweils links am Nagel "
                       "vorbeigeht, in Prozent?",
        .sayEntry = "Eingabe: {entry}",
        .sayRejected = "Das ist keine Zahl. Bitte den Prozentwert neu eingeben.",
        .sayOverflow = "Überlauf: Die Zahl ist zu groß. Bitte den Prozentwert neu eingeben.",
        .sayRunning = "Die Kugeln fallen, p = {p}. H hält an, T zeigt die Tabelle, "
                      "die Leertaste liest die Zahlen vor, 1, 2 und 3 lassen 10, 100 und 1000 mehr fallen, "
                      "Esc beendet.",
        .sayPaused = "Angehalten nach {balls} Kugeln, p = {p}. Zahlen:",
        .sayCounts = "{balls} Kugeln. Zahlen:",
        .sayCount = "a = {a}: {count} Kugeln",
        .sayCountOne = "a = {a}: 1 Kugel",
        .sayPace = "Tempo {pace}.",
        .sayDiagram = "Häufigkeitsverteilung nach {balls} Versuchen, p = {p}. "
                      "Theoretische Häufigkeit und Häufigkeit am Brett:",
        .sayShares = "a = {a}: {theoretical} und {simulated} Prozent",
        .sayNoNumber = "kein Wert",
        .sayEnded = "MORVIK_A ist beendet.",
        .sayGoingOn = "Die Kugeln fallen weiter, p = {p}.",
        .sayPausedOneBall = "Angehalten nach 1 Kugel, p = {p}. Zahlen:",
        .sayCountsOneBall = "1 Kugel. Zahlen:",
        .sayDiagramOneBall = "Häufigkeitsverteilung nach 1 Versuch, p = {p}. "
                             "Theoretischer und simulierter Anteil:",
        .decimalMark = ',',
        .programName = "MORVIK_A",
        .htmlLang = "de",
        .pictureName = "MORVIK_A: das Nagelbrett mit den fallenden Kugeln oder die Tabelle ihrer Häufigkeiten",
        .pageHelp = "H Anhalten · T Tabelle · W Weiter zum Brett · 1 2 3 lassen 10, 100, 1000 Kugeln mehr fallen · "
                    "+ − Tempo · ESC Abbruch · F11 Vollbild · Leertaste liest die Zahlen vor · "
                    "Alt+Umschalt+P speichert Bild und Zahlen · F6 verlässt die Seite",
        .pageTouchHelp = "Die Knöpfe: Anhalten hält an und lässt weiterlaufen · Tabelle · Weiter zurück zum Brett · "
                         "10, 100, 1000 Kugeln mehr · − + Tempo · Abbruch, zweimal getippt, beendet",
        .pageEnded = "MORVIK_A ist beendet.",
        .pageRestart = "Neu starten",
        .pageSave = "Bild und Zahlen speichern",
        .pageBright = "Helle Farben",
        .pageSaveKey = 'P',
        .seedWord = "Startwert",
        .countsHeads = {"a", "Anzahl", "Anteil", "Wahrscheinlichkeit"},
        .countsFile = {.separator = ';', .decimalMark = ',', .balls = "Kugeln", .falling = "fallend",
                       .heads = {"a", "Anzahl", "Anteil am Brett", "Wahrscheinlichkeit"},
                       .byteOrderMark = true,
                       .statisticsHeads = {"Kennzahl", "Kugeln", "Binomialverteilung"},
                       .statisticsNames = {"Mittelwert von a", "Standardabweichung von a (N - 1)",
                                           "Anteil in 1 Standardabweichung um 10p",
                                           "Anteil in 2 Standardabweichungen um 10p"}},
        .keepWords = {.saved = "gespeichert: ", .savedIn = ".png und .csv in ",
                          .nothingSavedIn = "nichts gespeichert in "},
        .noteReplay = "Wiedergabe, eine Taste übernimmt",
        .noteReplayOver = "Wiedergabe zu Ende",
        .noteReplayStopped = "Wiedergabe angehalten, die Tasten gehören Ihnen",
        .noteRecording = "Aufzeichnung",
        .recordingFailed = "Aufzeichnung fehlgeschlagen",
        .timeOfDayRefused = "ungültige Tageszeit (0 <= S < 86400), es gilt die Uhrzeit",
        .paceWord = "Tempo",
        .fastestPaceWord = "maximal",
        .strip = {.backspaceButton = "Rücktaste", .enterButton = "Eingabe", .endAgainButton = "Nochmals: Ende",
                 .fasterButton = "schneller", .slowerButton = "langsamer", .dropWord = "mehr",
                 .fullScreenButton = "Vollbild",
                 .hideStrip = "Tasten ausblenden", .showStrip = "Tasten zeigen",
                 .statisticsButton = "Statistik",
                 .saved = "Als Download gespeichert:", .notSaved = "Nicht gespeichert:"},
        .lesson = {.sayStopped = "Angehalten bei {balls} Kugeln.",
                   .sayStatistics = "Mittelwert von a {mean}, binomial {lawMean}; Standardabweichung {deviation}, "
                                    "binomial {lawDeviation}; innerhalb einer Standardabweichung {within1} Prozent, "
                                    "binomial {lawWithin1} Prozent; innerhalb von zweien {within2} Prozent, "
                                    "binomial {lawWithin2} Prozent.",
                   .targetWord = "bis",
                   .statisticsHeads = {"", "Kugeln", "Theorie", "vorher", "Theorie"},
                   .statisticsRows = {"p", "N", "Mittel a", "Std.-abw.", "in 1 Std.-abw.", "in 2 Std.-abw."}},
        .help = {
            .usage = "Aufruf: ",
            .option = "[OPTION]",
            .description =
                "Zeigt die Binomialverteilung am Nagelbrett mit 10 Reihen: Kugeln fallen\n"
                "eine nach der anderen, eine Tabelle stellt ihre Anteile neben die\n"
                "Wahrscheinlichkeiten. Ohne Option startet das Programm in einem Fenster.\n",
            .optionsHeading = "Optionen:\n",
            .keys = "Tasten: {pause} anhalten, {diagram} Tabelle, {back} zurück zum Brett, Esc Ende, F11 Vollbild,\n"
                    "F12 Bild und Zahlen im Bilderordner speichern; solange Kugeln fallen oder\n"
                    "angehalten sind, machen + und - sie schneller und langsamer; 1, 2 und 3\n"
                    "lassen 10, 100 und 1000 Kugeln mehr fallen und halten an; F9 zeigt die Kennzahlen.\n",
            .unknownOption = "unbekannte Option ",
            .needsValue = " braucht einen Wert ",
            .invalidValue = ": ungültiger Wert ",
            .seeHelp = "siehe",
            .openQuote = "\u201e",
            .closeQuote = "\u201c",
            .fileWord = "DATEI",
            .options = {.help = "diese Hilfe zeigen und enden",
                        .version = "die Version zeigen und enden",
                        .timeOfDay = "ab S Sekunden nach Mitternacht starten, 0 bis 86399,99",
                        .record = "Startwert und Tasten in die neue Datei FILE aufzeichnen",
                        .replay = "den Lauf aus FILE zeigen; jede Taste übernimmt",
                        .pace = "die Kugeln mit Tempo N starten: 1, 2, 4, 8, 16, 32, 300, 3000, 30000 oder fastest",
                        .compare = "die Kennzahlen neben denen der Zahlendatei FILE zeigen",
                        .speak = "sagen, was die Bilder zeigen, auch ohne Bildschirmleser",
                        .bright = "Eingabe und Balken vom Brett heller zeigen, für einen blassen Beamer"},
        },
    };
    return table;
}

}  // namespace morvik
