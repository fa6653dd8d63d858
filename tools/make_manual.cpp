// Writes the manual page of one window program in one language from that
// language's page (the entry "manual" of data/languages/CODE.txt), filling in
// what the programs' own tables say: the options of the command line (the
// synopsis), the build's key letters, the words of its window title, and the
// other programs for SEE ALSO. So the pages of every
// build and language name the same options and keys as the programs do.
// Usage: make_manual BUILD_LANGUAGE PAGE_LANGUAGE VERSION DATA_FOLDER OUTPUT
//   (languages by name or code, as english or en)

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontends/window/command_line.h"
#include "state/language_table.h"
#include "tools/language_data.h"

namespace morvik {
namespace {

// A word as roff shows it: hyphens as minus signs, so that they can be
// searched for and copied, and a backslash escaped.
std::string roff(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '-') out += "\\-";
        else if (c == '\\') out += "\\e";
        else out += c;
    }
    return out;
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The synopsis: the options that end at once on the first line, the others
// with their values on the second.
std::string synopsis(std::string_view program, Language page) {
    std::string first = ".B " + std::string(program) + "\n.RB [ ";
    std::string second = ".br\n.B " + std::string(program) + "\n";
    bool firstOption = true;
    for (const OptionSpec& option : windowOptionTable()) {
        if (option.name == "--help" || option.name == "--version") {
            if (!firstOption) first += " | ";
            first += roff(option.name);
            firstOption = false;
        } else if (option.valueName.empty()) {
            second += ".RB [ " + roff(option.name) + " ]\n";
        } else {
            second += ".RB [ " + roff(option.name) + "\n.IR " + optionValueName(option, page) + " ]\n";
        }
    }
    return first + " ]\n" + second;
}

// An option whose value is a file, for the word each language has for it.
const OptionSpec& fileOption() {
    for (const OptionSpec& option : windowOptionTable())
        if (option.valueName == "FILE") return option;
    std::cerr << "make_manual: no option of the window programs takes a FILE\n";
    std::exit(1);
}

std::string seeAlso(std::string_view program) {
    std::string lines;
    for (const Language language : allLanguages) {
        const std::string& other = languageTable(language).programName;
        if (other != program) lines += ".BR " + other + " (6),\n";
    }
    return lines + ".BR morvik\\-headless (6)";
}

}  // namespace
}  // namespace morvik

int main(int argc, char** argv) {
    using namespace morvik;
    if (argc != 6) {
        std::cerr << "usage: make_manual BUILD_LANGUAGE PAGE_LANGUAGE VERSION DATA_FOLDER OUTPUT\n";
        return 2;
    }
    const auto build = languageNamed(argv[1]);
    const auto page = languageNamed(argv[2]);
    if (!build || !page) {
        std::cerr << "make_manual: unknown language\n";
        return 2;
    }
    const LanguageListed& buildListed = languageList[static_cast<std::size_t>(*build)];
    const LanguageData pageData(argv[4], languageList[static_cast<std::size_t>(*page)].code);
    const LanguageData buildData(argv[4], buildListed.code);
    std::string text = pageData["manual"] + "\n";

    const LanguageTable& table = languageTable(*build);
    const std::vector<std::pair<std::string_view, std::string>> values = {
        {"@PROGRAM@", table.programName},
        {"@VERSION@", argv[3]},
        {"@SYNOPSIS@", synopsis(table.programName, *page)},
        {"@FILE@", optionValueName(fileOption(), *page)},
        {"@PAUSE_KEY@", upper(table.pauseKeys[0])},
        {"@DIAGRAM_KEY@", upper(table.diagramKeys[0])},
        {"@BACK_KEY@", upper(table.backKeys[0])},
        {"@SEED_WORD@", roff(table.seedWord)},
        {"@PACE_WORD@", roff(table.paceWord)},
        {"@FASTEST_WORD@", roff(table.fastestPaceWord)},
        {"@TARGET_WORD@", roff(table.lesson.targetWord)},
        {"@BUILD_LANGUAGE@", pageData.nameOf("language-names", buildListed.code, buildData)},
        {"@RUNNER_LANGUAGE@", std::string(buildListed.name)},
        {"@SEE_ALSO@", seeAlso(table.programName)},
        {"@FRAME_MS@", std::to_string(std::lround(frameMs(table)))},
    };
    for (const auto& [token, value] : values) replaceAll(text, token, value);
    if (const std::size_t left = text.find('@'); left != std::string::npos) {
        const std::size_t end = text.find('@', left + 1);
        if (end != std::string::npos && end - left < 40 &&
            text.find_first_of(" \n", left) > end) {
            std::cerr << "make_manual: the manual page in " << argv[2] << " has an unknown "
                      << text.substr(left, end - left + 1) << "\n";
            return 1;
        }
    }
    std::ofstream out(argv[5], std::ios::binary);
    out << text;
    return out ? 0 : 1;
}
