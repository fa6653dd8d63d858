#include "state/language_table.h"

#include "pc/cp437.h"

#include <cctype>

namespace morvik {

namespace {

const LanguageTable& englishTable() {
    static const LanguageTable table{
        .pauseKeys = {"s", "S"},
        .diagramKeys = {"d", "D"},
        .backKeys = {"P", "p"},
        .delayCount = 300000,
        .title = toCp437("M O R V I K - R O A R D   Binomial Distribution"),
        .probabilityLabel = toCp437("p(Ball falls left) = "),
        .rowsLabel = toCp437("Sample = rows n ="),
        .cancelLegend = toCp437("Cancel   < ESC >"),
        .pauseLegend = toCp437("Stop   < S >"),
        .diagramLegend = toCp437("Diagram   < D >"),
        .ballsLabel = toCp437("Number of balls:"),
        .promptLines = {toCp437("What is the probabilty"), toCp437("that the ball passes"),
                        toCp437("a nail at its left side?"), toCp437("(in percent)")},
        .diagramHeading = toCp437("Frequency distribution after"),
        .experiments = toCp437("experiments "),
        .theoreticalLegend = toCp437(" theoretical frequency"),
        .simulatedLegend = toCp437(" simulated frequency"),
        .diagramCancel = toCp437("Cancel < ESC >"),
        .diagramProceed = toCp437("Proceed < P >"),
        .recordingFailed = "recording failed",
        .timeOfDayRefused = "no time of day (0 <= S < 86400), the clock's is taken",
        .paceWord = "pace",
        .fastestPaceWord = "fastest",
        .page = {.pauseButton = "Pause", .diagramButton = "Diagram", .boardButton = "Board",
                 .backspaceButton = "Backspace", .enterButton = "Enter", .endButton = "End",
                 .endTwiceHint = "tap twice", .endAgainButton = "Again to end",
                 .fasterButton = "faster", .slowerButton = "slower",
                 .hideStrip = "Hide keys", .showStrip = "Show keys",
                 .saved = "Saved as a download:", .notSaved = "Not saved:"},
    };
    return table;
}

const LanguageTable& germanTable() {
    static const LanguageTable table{
        .pauseKeys = {"h", "H"},
        .diagramKeys = {"t", "T"},
        .backKeys = {"W", "w"},
        .delayCount = 100000,
        .title = toCp437("M O R V I K - B R E T T  -  binomische Verteilung"),
        .probabilityLabel = toCp437("p(Kugel fällt links) = "),
        .rowsLabel = toCp437("Stichprobe n ="),
        .cancelLegend = toCp437("Abbruch < ESC >"),
        .pauseLegend = toCp437("Anhalten   < H >"),
        .diagramLegend = toCp437("Tabelle   < T >"),
        .ballsLabel = toCp437("Zahl der Kugeln:"),
        .promptLines = {toCp437("Wie groß ist die Wahrschein-"),
                        toCp437("lichkeit, daß die Kugel je-"),
                        toCp437("weils links am Nagel vorbei-"), toCp437("geht (in Prozent)")},
        .diagramHeading = toCp437("Häufigkeitsverteilung nach"),
        .experiments = toCp437("Versuchen "),
        .theoreticalLegend = toCp437(" theor. Häufigkeit"),
        .simulatedLegend = toCp437(" Häufigkeit am Brett"),
        .diagramCancel = toCp437("Abbruch < ESC >"),
        .diagramProceed = toCp437("Weiter < W >"),
        .recordingFailed = "Aufzeichnung fehlgeschlagen",
        .timeOfDayRefused = "keine Tageszeit (0 <= S < 86400), die der Uhr gilt",
        .paceWord = "Tempo",
        .fastestPaceWord = "maximal",
        .page = {.pauseButton = "Pause", .diagramButton = "Tabelle", .boardButton = "Brett",
                 .backspaceButton = "Rücktaste", .enterButton = "Eingabe", .endButton = "Ende",
                 .endTwiceHint = "zweimal tippen", .endAgainButton = "Nochmals: Ende",
                 .fasterButton = "schneller", .slowerButton = "langsamer",
                 .hideStrip = "Tasten ausblenden", .showStrip = "Tasten zeigen",
                 .saved = "Als Download gespeichert:", .notSaved = "Nicht gespeichert:"},
    };
    return table;
}

struct NamedLanguage {
    std::string_view name;
    Language language;
    const LanguageTable& (*table)();
};

constexpr std::array namedLanguages = {
    NamedLanguage{"english", Language::English, englishTable},
    NamedLanguage{"german", Language::German, germanTable},
};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

const LanguageTable& languageTable(Language language) {
    for (const NamedLanguage& named : namedLanguages)
        if (named.language == language) return named.table();
    return englishTable();
}

std::optional<Language> languageNamed(std::string_view name) {
    for (const NamedLanguage& named : namedLanguages)
        if (sameIgnoringCase(named.name, name)) return named.language;
    return std::nullopt;
}

}  // namespace morvik
