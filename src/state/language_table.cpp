#include "state/language_table.h"

#include "pc/cp437.h"

#include <cctype>
#include <stdexcept>

namespace morvik {

namespace {

// A screen text in code page 437. A letter the PC cannot show would vanish
// from the screen, so it stops the program at its first use instead.
std::string screenText(std::string_view utf8) {
    if (auto codes = toCp437Exactly(utf8)) return *std::move(codes);
    throw std::logic_error("a letter without a code page 437 code in \"" + std::string(utf8) + "\"");
}

const LanguageTable& englishTable() {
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
                      "the space bar reads the counts, Esc ends.",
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
        .snapshotWords = {},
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
    };
    return table;
}

const LanguageTable& germanTable() {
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
                      "die Leertaste liest die Zahlen vor, Esc beendet.",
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
        .snapshotWords = {.saved = "gespeichert: ", .savedIn = ".png und .csv in ",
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
    };
    return table;
}

// The French build: P for the pause, D for the diagram, R (retour) back to the board.
const LanguageTable& frenchTable() {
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
                      "la barre d'espace lit les effectifs, Échap termine.",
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
        .snapshotWords = {.saved = "enregistré : ", .savedIn = ".png et .csv dans ",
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
    };
    return table;
}

// The Spanish build: P for the pause, D for the diagram, V (volver) back to the board.
const LanguageTable& spanishTable() {
    static const LanguageTable table{
        .pauseKeys = {"p", "P"},
        .diagramKeys = {"d", "D"},
        .backKeys = {"V", "v"},
        .delayCount = 300000,
        .title = screenText("M O R V I K - T A B L E R O  -  distribución binomial"),
        .probabilityLabel = screenText("p(bola a la izq.) = "),
        .rowsLabel = screenText("Filas n ="),
        .cancelLegend = screenText("Salir   < ESC >"),
        .pauseLegend = screenText("Pausa   < P >"),
        .diagramLegend = screenText("Diagrama   < D >"),
        .ballsLabel = screenText("Número de bolas:"),
        .promptLines = {screenText("¿Cuál es la probabilidad"),
                        screenText("de que la bola pase por la"),
                        // The entry's "? " closes the question on the last line.
                        screenText("izquierda de un clavo"), screenText("(en porcentaje)")},
        .diagramHeading = screenText("Distribución de frecuencias tras"),
        .experiments = screenText("ensayos "),
        .theoreticalLegend = screenText(" frecuencia teórica"),
        .simulatedLegend = screenText(" frecuencia simulada"),
        .diagramCancel = screenText("Salir < ESC >"),
        .diagramProceed = screenText("Volver < V >"),
        .sayQuestion = "¿Cuál es la probabilidad de que la bola pase por la izquierda de un clavo, "
                       "en porcentaje?",
        .sayEntry = "Entrada: {entry}",
        .sayRejected = "No es un número. Escriba el porcentaje otra vez.",
        .sayOverflow = "Desbordamiento: el número es demasiado grande. Escriba el porcentaje otra vez.",
        .sayRunning = "Las bolas caen, p = {p}. P hace una pausa, D muestra el diagrama, "
                      "la barra espaciadora lee los recuentos, Esc termina.",
        .sayPaused = "En pausa tras {balls} bolas, p = {p}. Recuentos:",
        .sayCounts = "{balls} bolas. Recuentos:",
        .sayCount = "a = {a}: {count} bolas",
        .sayCountOne = "a = {a}: 1 bola",
        .sayPace = "Velocidad {pace}.",
        .sayDiagram = "Distribución de frecuencias tras {balls} ensayos, p = {p}. "
                      "Frecuencia teórica y frecuencia simulada:",
        .sayShares = "a = {a}: {theoretical} y {simulated} por ciento",
        .sayNoNumber = "sin valor",
        .sayEnded = "MORVIK_S ha terminado.",
        .sayGoingOn = "Las bolas caen de nuevo, p = {p}.",
        .sayPausedOneBall = "En pausa tras 1 bola, p = {p}. Recuentos:",
        .sayCountsOneBall = "1 bola. Recuentos:",
        .sayDiagramOneBall = "Distribución de frecuencias tras 1 ensayo, p = {p}. "
                             "Parte teórica y parte simulada:",
        .decimalMark = ',',
        .programName = "MORVIK_S",
        .htmlLang = "es",
        .pictureName = "MORVIK_S: el tablero de clavos con sus bolas que caen, o el diagrama de sus frecuencias",
        .pageHelp = "P Pausa · D Diagrama · V Volver al tablero · 1 2 3 sueltan 10, 100, 1000 bolas más · "
                    "+ − velocidad · ESC Salir · F11 pantalla completa · Espacio lee los recuentos · "
                    "Alt+Mayús+P guarda la imagen y los recuentos · F6 sale de la página",
        .pageTouchHelp = "Los botones: Pausa detiene y reanuda · Diagrama · Volver al tablero · "
                         "10, 100, 1000 bolas más · − + velocidad · Salir, tocado dos veces, termina",
        .pageEnded = "MORVIK_S ha terminado.",
        .pageRestart = "Empezar de nuevo",
        .pageSave = "Guardar imagen y recuentos",
        .pageBright = "Colores vivos",
        .pageSaveKey = 'P',
        .seedWord = "semilla",
        .countsHeads = {"a", "recuento", "proporción", "probabilidad"},
        .countsFile = {.separator = ';', .decimalMark = ',', .balls = "bolas", .falling = "cayendo",
                       .heads = {"a", "recuento", "proporción simulada", "proporción teórica"},
                       .byteOrderMark = true,
                       .statisticsHeads = {"indicador", "bolas", "ley binomial"},
                       .statisticsNames = {"media de a", "desviación típica de a (N - 1)",
                                           "proporción a 1 desviación de 10p",
                                           "proporción a 2 desviaciones de 10p"}},
        .snapshotWords = {.saved = "guardado: ", .savedIn = ".png y .csv en ",
                          .nothingSavedIn = "nada guardado en "},
        .noteReplay = "reproducción, una tecla toma el control",
        .noteReplayOver = "reproducción terminada",
        .noteReplayStopped = "reproducción detenida, las teclas son suyas",
        .noteRecording = "grabando",
        .recordingFailed = "la grabación ha fallado",
        .timeOfDayRefused = "no es una hora del día (0 <= S < 86400), se toma la del reloj",
        .paceWord = "velocidad",
        .fastestPaceWord = "máxima",
        .strip = {.backspaceButton = "Borrar", .enterButton = "Intro", .endAgainButton = "Otra vez: fin",
                 .fasterButton = "más rápido", .slowerButton = "más lento", .dropWord = "más",
                 .fullScreenButton = "Pantalla completa",
                 .hideStrip = "Ocultar teclas", .showStrip = "Mostrar teclas",
                 .statisticsButton = "Estadísticas",
                 .saved = "Guardado como descarga:", .notSaved = "No guardado:"},
        .lesson = {.sayStopped = "Detenido en {balls} bolas.",
                   .sayStatistics = "Media de a {mean}, binomial {lawMean}; desviación típica {deviation}, "
                                    "binomial {lawDeviation}; a una desviación típica {within1} por ciento, "
                                    "binomial {lawWithin1} por ciento; a dos {within2} por ciento, "
                                    "binomial {lawWithin2} por ciento.",
                   .targetWord = "hasta",
                   .statisticsHeads = {"", "bolas", "teoría", "antes", "teoría"},
                   .statisticsRows = {"p", "N", "media a", "desv. típica", "a 1 desv.", "a 2 desv."}},
    };
    return table;
}

struct NamedLanguage {
    std::string_view name;
    std::string_view tag;  // the primary language subtag
    Language language;
    const LanguageTable& (*table)();
};

constexpr std::array namedLanguages = {
    NamedLanguage{"english", "en", Language::English, englishTable},
    NamedLanguage{"german", "de", Language::German, germanTable},
    NamedLanguage{"french", "fr", Language::French, frenchTable},
    NamedLanguage{"spanish", "es", Language::Spanish, spanishTable},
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
    const std::string_view primaryTag = name.substr(0, name.find_first_of("-_"));
    for (const NamedLanguage& named : namedLanguages)
        if (sameIgnoringCase(named.name, name) || sameIgnoringCase(named.tag, primaryTag))
            return named.language;
    return std::nullopt;
}

}  // namespace morvik
