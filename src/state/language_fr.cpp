/*
 * Builds the French wording, keys and frame length once, on the first call, and hands out a
 * reference to that one table from then on. The board, prompt and diagram texts pass through
 * screenText, which turns UTF-8 into code page 437; the spoken, page, title and help texts stay in
 * UTF-8. languageTable reaches this specialization through its address, and nothing is built until
 * that call is made. The spoken sentences are patterns: fillIn in spoken_texts.cpp replaces their
 * names in braces, so wording and word order can change here without touching the code that speaks
 * them.
 */
#include "state/language_table.h"

namespace morvik {

// The French build: P for the pause, D for the diagram, R (retour) back to the board.
template <>
const LanguageTable& tableOf<Language::French>() {
    // The designated initializers must follow the order of the members in LanguageTable, and a
    // member left out is silently empty or zero. Both cases of a letter are listed because isOneOf
    // compares exactly. The delay count gives frames of 300000 / 3000 = 100 ms. Names in braces
    // must be spelled as the callers of fillIn spell them, or they are spoken with their braces.
    // Wordings that introduce counts or shares end in a colon without a space, since the list
    // appended to them brings its own. The counts file separates fields with a semicolon because
    // its numbers use the comma.
    static const LanguageTable table{
        .pauseKeys = {"p", "P"},
        .diagramKeys = {"d", "D"},
        .backKeys = {"R", "r"},
        .delayCount = 300000,
        .title = screenText("M O R V I K - P L A N C H E  -  loi binomiale"),
        .probabilityLabel = screenText("p(bille à gauche) = "),
        .rowsLabel = screenText("Rangées n ="),
        .cancelLegend = screenText("Quitter  < ESC >"),
        .pauseLegend = screenText("Pause   < P >"),
        .diagramLegend = screenText("Diagramme   < D >"),
        .ballsLabel = screenText("Billes tombées :"),
        .promptLines = {screenText("Quelle est la probabilité"),
                        screenText("que la bille passe un clou"),
                        // The entry's "? " follows on the last line.
                        screenText("par la gauche"), screenText("(en pourcentage) ")},
        .diagramHeading = screenText("Distribution des fréquences après"),
        .experiments = screenText("essais "),
        .theoreticalLegend = screenText(" fréquence théorique"),
        .simulatedLegend = screenText(" fréquence simulée"),
        .diagramCancel = screenText("Quitter < ESC >"),
        .diagramProceed = screenText("Retour < R >"),
        .sayQuestion = "Quelle est la probabilité que la bille passe un clou par la gauche, en pourcentage ?",
        .sayEntry = "Saisie : {entry}",
        .sayRejected = "Ce n'est pas un nombre. Saisissez de nouveau le pourcentage.",
        .sayOverflow = "Dépassement : le nombre est trop grand. Saisissez de nouveau le pourcentage.",
        .sayRunning = "Les billes tombent, p = {p}. P met en pause, D montre le diagramme, "
                      "la barre d'espace lit les effectifs, 1, 2 et 3 en font tomber 10, 100 et 1000 de plus, "
                      "Échap termine.",
        .sayPaused = "En pause après {balls} billes, p = {p}. Effectifs :",
        .sayCounts = "{balls} billes. Effectifs :",
        .sayCount = "a = {a} : {count} billes",
        .sayCountOne = "a = {a} : 1 bille",
        .sayPace = "Vitesse {pace}.",
        .sayDiagram = "Distribution des fréquences après {balls} essais, p = {p}. "
                      "Fréquence théorique et fréquence simulée :",
        .sayShares = "a = {a} : {theoretical} et {simulated} pour cent",
        .sayNoNumber = "sans valeur",
        .sayEnded = "MORVIK_F est terminé.",
        .sayGoingOn = "Les billes tombent de nouveau, p = {p}.",
        .sayPausedOneBall = "En pause après 1 bille, p = {p}. Comptes :",
        .sayCountsOneBall = "1 bille. Comptes :",
        .sayDiagramOneBall = "Distribution des fréquences après 1 essai, p = {p}. "
                             "Part théorique et part simulée :",
        .decimalMark = ',',
        .programName = "MORVIK_F",
        .htmlLang = "fr",
        .pictureName = "MORVIK_F : la planche à clous et ses billes qui tombent, ou le diagramme de leurs fréquences",
        .pageHelp = "P Pause · D Diagramme · R Retour à la planche · 1 2 3 lâchent 10, 100, 1000 billes de plus · "
                    "+ − vitesse · ESC Quitter · F11 plein écran · Espace lit les effectifs · "
                    "Alt+Maj+P enregistre l'image et les effectifs · F6 quitte la page",
        .pageTouchHelp = "Les boutons : Pause arrête et reprend · Diagramme · Retour à la planche · "
                         "10, 100, 1000 billes de plus · − + vitesse · Quitter, touché deux fois, termine",
        .pageEnded = "MORVIK_F est terminé.",
        .pageRestart = "Recommencer",
        .pageSave = "Enregistrer l'image et les effectifs",
        .pageBright = "Couleurs vives",
        .pageSaveKey = 'P',
        .seedWord = "graine",
        .countsHeads = {"a", "effectif", "fréquence", "probabilité"},
        .countsFile = {.separator = ';', .decimalMark = ',', .balls = "billes", .falling = "en chute",
                       .heads = {"a", "effectif", "fréquence simulée", "fréquence théorique"},
                       .byteOrderMark = true,
                       .statisticsHeads = {"indicateur", "billes", "loi binomiale"},
                       .statisticsNames = {"moyenne de a", "écart type de a (N - 1)",
                                           "fréquence à 1 écart type de 10p",
                                           "fréquence à 2 écarts types de 10p"}},
        .keepWords = {.saved = "enregistré : ", .savedIn = ".png et .csv dans ",
                          .nothingSavedIn = "rien enregistré dans "},
        .noteReplay = "rejeu, une touche reprend la main",
        .noteReplayOver = "rejeu terminé",
        .noteReplayStopped = "rejeu arrêté, les touches sont à vous",
        .noteRecording = "enregistrement",
        .recordingFailed = "échec de l'enregistrement",
        .timeOfDayRefused = "pas une heure du jour (0 <= S < 86400), celle de l'horloge est prise",
        .paceWord = "vitesse",
        .fastestPaceWord = "maximale",
        .strip = {.backspaceButton = "Effacer", .enterButton = "Entrée", .endAgainButton = "Encore : fin",
                 .fasterButton = "plus vite", .slowerButton = "moins vite", .dropWord = "de plus",
                 .fullScreenButton = "Plein écran",
                 .hideStrip = "Masquer les touches", .showStrip = "Afficher les touches",
                 .statisticsButton = "Statistiques",
                 .saved = "Enregistré en téléchargement :", .notSaved = "Non enregistré :"},
        .lesson = {.sayStopped = "Arrêt à {balls} billes.",
                   .sayStatistics = "Moyenne de a {mean}, loi binomiale {lawMean} ; écart type {deviation}, "
                                    "loi binomiale {lawDeviation} ; à un écart type {within1} pour cent, "
                                    "loi binomiale {lawWithin1} pour cent ; à deux {within2} pour cent, "
                                    "loi binomiale {lawWithin2} pour cent.",
                   .targetWord = "jusqu'à",
                   .statisticsHeads = {"", "billes", "théorie", "avant", "théorie"},
                   .statisticsRows = {"p", "N", "moyenne a", "écart type", "à 1 écart type", "à 2 écarts types"}},
        .help = {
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
            .options = {.help = "afficher cette aide et terminer",
                        .version = "afficher la version et terminer",
                        .timeOfDay = "partir de S secondes après minuit, 0 à 86399,99",
                        .record = "enregistrer la graine et chaque touche dans FILE, un nouveau fichier",
                        .replay = "rejouer la séance de FILE ; toute touche reprend la main",
                        .pace = "lancer les billes à la vitesse N : 1, 2, 4, 8, 16, 32, 300, 3000, 30000 ou fastest",
                        .compare = "montrer les statistiques à côté de celles du fichier d'effectifs FILE",
                        .speak = "dire ce que montrent les écrans, même sans lecteur d'écran",
                        .bright = "montrer la question et les barres simulées plus claires, pour un projecteur pâle"},
        },
    };
    // The reference stays valid after the return because the table is static; Program keeps such a
    // reference instead of a copy, so a plain local table would leave it dangling. C++ runs the
    // initialization once even when several threads call at the same time. If screenText throws
    // while the table is being built, the table does not count as initialized: the exception
    // reaches the caller and the next call starts building again. A new screen text with an
    // unsupported letter therefore compiles and shows its fault only when French is first asked
    // for.
    return table;
}

}  // namespace morvik
