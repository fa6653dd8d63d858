#include "frontends/window/command_line.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "frontends/option_table.h"
#include "platform/time_of_day.h"
#include "state/pace.h"

namespace morvik {
namespace {

constexpr std::array windowOptions = {
    OptionSpec{"--help", "", "show this help and end", "diese Hilfe zeigen und enden",
               "afficher cette aide et terminer", "mostrar esta ayuda y terminar",
               [](CommandLineRequest& request, std::string_view) { return request.help = true; }},
    OptionSpec{"--version", "", "show the version and end", "die Version zeigen und enden",
               "afficher la version et terminer", "mostrar la versión y terminar",
               [](CommandLineRequest& request, std::string_view) { return request.version = true; }},
    OptionSpec{"--time-of-day", "S",
               "seed from S seconds after midnight, 0 to 86399.99",
               "ab S Sekunden nach Mitternacht starten, 0 bis 86399,99",
               "partir de S secondes après minuit, 0 à 86399,99",
               "partir de S segundos después de medianoche, 0 a 86399,99",
               [](CommandLineRequest& request, std::string_view value) {
                   request.options.timeOfDay = parseTimeOfDay(value);
                   return request.options.timeOfDay.has_value();
               }},
    OptionSpec{"--record", "FILE",
               "record the seed and each key in FILE, a new file",
               "Startwert und Tasten in die neue Datei FILE aufzeichnen",
               "enregistrer la graine et chaque touche dans FILE, un nouveau fichier",
               "grabar la semilla y cada tecla en FILE, un archivo nuevo",
               [](CommandLineRequest& request, std::string_view value) {
                   request.options.recordPath = std::string(value);
                   return !value.empty();
               }},
    OptionSpec{"--replay", "FILE", "play the run recorded in FILE; any key takes over",
               "den Lauf aus FILE zeigen; jede Taste übernimmt",
               "rejouer la séance de FILE ; toute touche reprend la main",
               "reproducir la sesión de FILE; cualquier tecla toma el control",
               [](CommandLineRequest& request, std::string_view value) {
                   request.options.replayPath = std::string(value);
                   return !value.empty();
               }},
    OptionSpec{"--pace", "N",
               "start the balls at pace N: 1, 2, 4, 8, 16, 32, 300, 3000, 30000 or fastest",
               "die Kugeln mit Tempo N starten: 1, 2, 4, 8, 16, 32, 300, 3000, 30000 oder fastest",
               "lancer les billes à la vitesse N : 1, 2, 4, 8, 16, 32, 300, 3000, 30000 ou fastest",
               "lanzar las bolas a la velocidad N: 1, 2, 4, 8, 16, 32, 300, 3000, 30000 o fastest",
               [](CommandLineRequest& request, std::string_view value) {
                   const std::optional<int> pace = paceNamed(value);
                   if (pace) request.options.pace = *pace;
                   return pace.has_value();
               }},
    OptionSpec{"--compare", "FILE",
               "show the statistics beside those of the counts file FILE",
               "die Kennzahlen neben denen der Zahlendatei FILE zeigen",
               "montrer les statistiques à côté de celles du fichier d'effectifs FILE",
               "mostrar las estadísticas junto a las del archivo de recuentos FILE",
               [](CommandLineRequest& request, std::string_view value) {
                   request.options.comparePath = std::string(value);
                   return !value.empty();
               }},
    OptionSpec{"--speak", "",
               "say what the screens show, also without a screen reader",
               "sagen, was die Bilder zeigen, auch ohne Bildschirmleser",
               "dire ce que montrent les écrans, même sans lecteur d'écran",
               "decir lo que muestran las pantallas, también sin lector de pantalla",
               [](CommandLineRequest& request, std::string_view) { return request.options.speak = true; }},
    OptionSpec{"--bright", "",
               "show the prompt and the simulated bars brighter, for a pale projector",
               "Eingabe und Balken vom Brett heller zeigen, für einen blassen Beamer",
               "montrer la question et les barres simulées plus claires, pour un projecteur pâle",
               "mostrar la pregunta y las barras simuladas más claras, para un proyector pálido",
               [](CommandLineRequest& request, std::string_view) { return request.options.bright = true; }},
};

// The texts of one language around the option table.
struct HelpTexts {
    std::string_view usage;
    std::string_view option;
    std::string_view description;
    std::string_view optionsHeading;
    std::string_view keys;
    std::string_view unknownOption;
    std::string_view needsValue;
    std::string_view invalidValue;
    std::string_view seeHelp;  // before "MORVIK_E --help", after a refused value
    std::string_view openQuote;
    std::string_view closeQuote;
    std::string_view fileWord;  // for the options' FILE
};

constexpr HelpTexts englishTexts{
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
};

constexpr HelpTexts germanTexts{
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
};

constexpr HelpTexts frenchTexts{
    .usage = "Utilisation : ",
    .option = "[OPTION]",
    .description =
        "Montre la loi binomiale sur une planche à clous de 10 rangées : les billes\n"
        "tombent une à une, et un diagramme met leurs fréquences à côté des probabilités\n"
        "binomiales. Sans option, le programme démarre dans une fenêtre.\n",
    .optionsHeading = "Options :\n",
    .keys = "Touches : {pause} pause, {diagram} diagramme, {back} retour à la planche, Échap fin, F11 plein écran,\n"
            "F12 garde l'image et les effectifs dans le dossier des images ; tant que les\n"
            "billes tombent ou sont en pause, + et - les rendent plus ou moins rapides ;\n"
            "1, 2 et 3 font tomber 10, 100 et 1000 billes de plus puis s'arrêtent ;\n"
            "F9 montre les statistiques.\n",
    .unknownOption = "option inconnue ",
    .needsValue = " demande une valeur ",
    .invalidValue = " : valeur invalide ",
    .seeHelp = "voir",
    .openQuote = "\u00ab\u00a0",
    .closeQuote = "\u00a0\u00bb",
    .fileWord = "FICHIER",
};

constexpr HelpTexts spanishTexts{
    .usage = "Uso: ",
    .option = "[OPCIÓN]",
    .description =
        "Muestra la distribución binomial en un tablero de clavos de 10 filas: las bolas\n"
        "caen una a una, y un diagrama pone sus proporciones junto a las probabilidades\n"
        "binomiales. Sin opción, el programa se abre en una ventana.\n",
    .optionsHeading = "Opciones:\n",
    .keys = "Teclas: {pause} pausa, {diagram} diagrama, {back} volver al tablero, Esc fin, F11 pantalla completa,\n"
            "F12 guarda la imagen y los recuentos en la carpeta de imágenes; mientras las\n"
            "bolas caen o están en pausa, + y - las hacen más rápidas o más lentas;\n"
            "1, 2 y 3 dejan caer 10, 100 y 1000 bolas más y se detienen;\n"
            "F9 muestra las estadísticas.\n",
    .unknownOption = "opción desconocida ",
    .needsValue = " necesita un valor ",
    .invalidValue = ": valor no válido ",
    .seeHelp = "véase",
    .openQuote = "\u00ab",
    .closeQuote = "\u00bb",
    .fileWord = "ARCHIVO",
};

const HelpTexts& helpTexts(Language language) {
    switch (language) {
        case Language::English: return englishTexts;
        case Language::German: return germanTexts;
        case Language::French: return frenchTexts;
        case Language::Spanish: return spanishTexts;
    }
    return englishTexts;
}

std::string_view optionHelp(const OptionSpec& option, Language language) {
    switch (language) {
        case Language::English: return option.englishHelp;
        case Language::German: return option.germanHelp;
        case Language::French: return option.frenchHelp;
        case Language::Spanish: return option.spanishHelp;
    }
    return option.englishHelp;
}

// The letter on the key cap: the capital of a pair such as {"s", "S"}.
std::string keyCap(const KeyPair& keys) {
    for (const std::string& key : keys)
        if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') return key;
    return keys[0];
}

// The keys line with the language table's own letters in its {pause},
// {diagram} and {back}.
std::string keysLine(std::string_view line, const LanguageTable& table) {
    std::string out(line);
    for (const auto& [field, keys] : {std::pair{std::string_view("{pause}"), &table.pauseKeys},
                                      std::pair{std::string_view("{diagram}"), &table.diagramKeys},
                                      std::pair{std::string_view("{back}"), &table.backKeys}}) {
        if (const auto at = out.find(field); at != std::string::npos) out.replace(at, field.size(), keyCap(*keys));
    }
    return out;
}

// The text with the language's word wherever the options name a FILE.
std::string inLanguage(std::string_view text, const HelpTexts& texts) {
    std::string out(text);
    for (auto at = out.find("FILE"); at != std::string::npos; at = out.find("FILE", at + texts.fileWord.size()))
        out.replace(at, 4, texts.fileWord);
    return out;
}

// An option as the help of one language lists it.
struct ShownOption {
    std::string_view name;
    std::string valueName;
    std::string help;
};

std::string helpText(const ProgramIdentity& program, const HelpTexts& texts,
                     std::span<const OptionSpec> table) {
    std::vector<ShownOption> shown;
    for (const OptionSpec& option : table)
        shown.push_back({option.name, inLanguage(option.valueName, texts),
                         inLanguage(optionHelp(option, program.language), texts)});
    std::size_t widest = 0;
    for (const ShownOption& option : shown) widest = std::max(widest, optionColumn(option).size());

    std::string help;
    help.append(texts.usage).append(program.name).append(" ").append(texts.option).append("\n");
    help.append(texts.description).append("\n").append(texts.optionsHeading);
    help.append(optionLines(std::span<const ShownOption>(shown), widest + 2,
                            [](const ShownOption& option) { return option.help; }));
    help.append("\n").append(keysLine(texts.keys, languageTable(program.language)));
    return help;
}

std::string quoted(std::string_view text, const HelpTexts& texts) {
    return std::string(texts.openQuote).append(text).append(texts.closeQuote);
}

// A value the option cannot take: one line, which names where the options are told.
CommandLineOutcome refusedValue(const ProgramIdentity& program, const HelpTexts& texts,
                                const std::string& reason) {
    CommandLineOutcome outcome;
    outcome.exitStatus = 2;
    outcome.standardError = std::string(program.name) + ": " + reason + " (" + std::string(texts.seeHelp) + " " +
                            std::string(program.name) + " --help)\n";
    return outcome;
}

CommandLineOutcome refusal(const ProgramIdentity& program, const HelpTexts& texts,
                           std::span<const OptionSpec> table, const std::string& reason) {
    CommandLineOutcome outcome;
    outcome.exitStatus = 2;
    outcome.standardError = std::string(program.name) + ": " + reason + "\n" +
                            helpText(program, texts, table);
    return outcome;
}

}  // namespace

std::span<const OptionSpec> windowOptionTable() { return windowOptions; }

CommandLineOutcome parseCommandLine(std::span<const std::string_view> arguments,
                                    const ProgramIdentity& program,
                                    std::span<const OptionSpec> table) {
    const HelpTexts& texts = helpTexts(program.language);
    CommandLineRequest request;
    const OptionsRead read = readOptions(arguments, table, request);
    switch (read.problem) {
        case OptionProblem::none: break;
        case OptionProblem::unknownOption:
            return refusal(program, texts, table, std::string(texts.unknownOption) + quoted(read.argument, texts));
        case OptionProblem::missingValue:
            return refusal(program, texts, table,
                           std::string(read.argument) + std::string(texts.needsValue) +
                               inLanguage(read.valueName, texts));
        case OptionProblem::invalidValue:
            return refusedValue(program, texts,
                                std::string(read.argument) + std::string(texts.invalidValue) + quoted(read.value, texts));
    }

    CommandLineOutcome outcome;
    if (request.help) {
        outcome.standardOutput = helpText(program, texts, table);
    } else if (request.version) {
        outcome.standardOutput = std::string(program.name) + " " + std::string(program.version) + "\n";
    } else {
        outcome.run = request.options;
    }
    return outcome;
}

std::string optionValueName(const OptionSpec& option, Language language) {
    return inLanguage(option.valueName, helpTexts(language));
}

}  // namespace morvik
