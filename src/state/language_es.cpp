/*
 * Puts the Spanish texts, keys and number marks into one constant table that the Spanish
 * specialisation of tableOf builds on its first call and returns by reference. A fact often
 * appears in several wordings, for the picture, for the voice and for the web page, so a changed
 * key or term has to be followed through these groups. Numbers take a decimal comma, set once for
 * the table and once more inside countsFile, and the counts file's separator is chosen to suit it.
 * Names in braces mark where a run's values go and are the same as in the English and German
 * tables.
 */
#include "state/language_table.h"

namespace morvik {

// The Spanish build: P for the pause, D for the diagram, V (volver) back to the board.
template <>
const LanguageTable& tableOf<Language::Spanish>() {
    // Text cells hold code page 437 characters, one byte each, which limits the accents in the
    // strings given to screenText: á, é, í, ó, ú, ñ and ¿ are in that code page, but the capitals
    // Á, Í, Ó and Ú are not. A title in capitals would therefore lose letters, while OPCIÓN in the
    // help is a plain string and free of this limit. The letter P alone is the pause here, and
    // Alt+Shift+P saves through pageSaveKey, so the two differ only by the modifiers held. As in
    // the other tables, the initialisers have to keep the order of the members' declaration.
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
                      "la barra espaciadora lee los recuentos, 1, 2 y 3 dejan caer 10, 100 y 1000 más, "
                      "Esc termina.",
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
        .keepWords = {.saved = "guardado: ", .savedIn = ".png y .csv en ",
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
        .help = {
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
            .options = {.help = "mostrar esta ayuda y terminar",
                        .version = "mostrar la versión y terminar",
                        .timeOfDay = "partir de S segundos después de medianoche, 0 a 86399,99",
                        .record = "grabar la semilla y cada tecla en FILE, un archivo nuevo",
                        .replay = "reproducir la sesión de FILE; cualquier tecla toma el control",
                        .pace = "lanzar las bolas a la velocidad N: 1, 2, 4, 8, 16, 32, 300, 3000, 30000 o fastest",
                        .compare = "mostrar las estadísticas junto a las del archivo de recuentos FILE",
                        .speak = "decir lo que muestran las pantallas, también sin lector de pantalla",
                        .bright = "mostrar la pregunta y las barras simuladas más claras, para un proyector pálido"},
        },
    };
    // The entries of countsFile depend on one another. With a comma as decimal mark, the columns
    // cannot be parted by commas too, since 0,25 would fall into two cells, so the separator is a
    // semicolon; whoever changes one has to look at the other. The byte order mark lets a
    // spreadsheet recognise UTF-8, without which heads such as "proporción" may show wrong
    // letters. In statisticsNames 10p is the binomial mean for the board's 10 rows, 5 at p = 0.5.
    // The pace option keeps the word fastest untranslated, though fastestPaceWord is "máxima": the
    // one is typed on the command line, the other is shown.
    return table;
}

}  // namespace morvik
