// Writes the files that hold every language of the build, from the languages'
// data files (data/languages/CODE.txt) in the order of the build's list: a
// window program's menu entry, the AppStream metadata from its template, the
// Debian package's description from its template, and the Windows read-me. The first language of the list gives the texts that
// name no language, as the desktop and AppStream take them.
// Usage: make_language_files desktop DATA_FOLDER PROGRAM OUTPUT
//        make_language_files appstream DATA_FOLDER TEMPLATE OUTPUT
//        make_language_files package-description DATA_FOLDER TEMPLATE OUTPUT
//        make_language_files readme DATA_FOLDER OUTPUT

#include <array>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "state/language_list.h"
#include "tools/language_data.h"

namespace morvik {
namespace {

struct Listed {
    const LanguageListed& listed;
    LanguageData data;
    std::string suffix;  // "[de]" after a desktop key; none for the first language
};

std::vector<Listed> everyLanguage(const std::string& folder) {
    std::vector<Listed> languages;
    for (const LanguageListed& listed : languageList)
        languages.push_back({listed, LanguageData(folder, listed.code),
                             languages.empty() ? "" : "[" + std::string(listed.code) + "]"});
    return languages;
}

const LanguageListed* programNamed(std::string_view program) {
    for (const LanguageListed& listed : languageList)
        if (listed.program == program) return &listed;
    return nullptr;
}

std::string withLanguage(std::string text, const std::string& language) {
    replaceAll(text, "{language}", language);
    return text;
}

// The menu entry of one build: its name in every language; the first
// language's comment and every language's keywords name the language of a
// build in another.
std::string desktopEntry(const std::vector<Listed>& languages, const LanguageListed& build) {
    const std::string code(build.code);
    const bool firstBuild = build.language == languageList.front().language;
    const LanguageData& buildData = languages[static_cast<std::size_t>(build.language)].data;
    std::string name, genericName, comment, keywords;
    for (const Listed& language : languages) {
        const LanguageData& data = language.data;
        const std::string buildLanguage = data.nameOf("language-names", code, buildData);
        name += "Name" + language.suffix + "=" + withLanguage(data["desktop-name"], buildLanguage) + "\n";
        genericName += "GenericName" + language.suffix + "=" + data["desktop-generic-name"] + "\n";
        const bool saysLanguage = !firstBuild && data.has("summary-of-other-builds");
        comment += "Comment" + language.suffix + "=" +
                   (saysLanguage ? withLanguage(data["summary-of-other-builds"], buildLanguage) : data["summary"]) +
                   "\n";
        keywords += "Keywords" + language.suffix + "=" + data["desktop-keywords"] +
                    (firstBuild ? "" : data.nameOf("language-keywords", code, buildData) + ";") + "\n";
    }
    return "[Desktop Entry]\nType=Application\n" + name + genericName + comment + "Exec=" + std::string(build.program) +
           "\nIcon=morvik\nTerminal=false\nCategories=Education;Math;\n" + keywords;
}

std::string appstream(const std::vector<Listed>& languages, std::string text) {
    std::string summaries, descriptions, launchables, binaries;
    for (const Listed& language : languages) {
        const std::string lang =
            language.suffix.empty() ? "" : " xml:lang=\"" + std::string(language.listed.code) + "\"";
        summaries += "  <summary" + lang + ">" + language.data["summary"] + "</summary>\n";
        const std::string& description = language.data["appstream-description"];
        for (std::size_t start = 0; start < description.size();) {
            std::size_t end = description.find("\n\n", start);
            if (end == std::string::npos) end = description.size();
            descriptions += "    <p" + lang + ">\n" + description.substr(start, end - start) + "\n    </p>\n";
            start = end + 2;
        }
        const std::string program(language.listed.program);
        launchables += "  <launchable type=\"desktop-id\">" + program + ".desktop</launchable>\n";
        binaries += "    <binary>" + program + "</binary>\n";
    }
    replaceAll(text, "%SUMMARIES%\n", summaries);
    replaceAll(text, "%DESCRIPTIONS%\n", descriptions);
    replaceAll(text, "%LAUNCHABLES%\n", launchables);
    replaceAll(text, "%BINARIES%\n", binaries);
    return text;
}

std::size_t charactersIn(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// The read-me: a title, a line of the parts, and each language's part.
std::string readme(const std::vector<Listed>& languages) {
    const std::string& title = languages.front().data["readme-title"];
    std::string pointers, parts;
    for (const Listed& language : languages) {
        pointers += (pointers.empty() ? "" : " - ") + language.data["readme-pointer"];
        parts += "\n" + language.data["readme"] + "\n";
    }
    return title + "\n" + std::string(charactersIn(title), '=') + "\n\n" + pointers + "\n" + parts;
}

// A line broken before each word that would pass column 76, as the
// package's description has its lines.
std::string wrapped(std::string_view line) {
    constexpr std::size_t width = 76;
    std::string lines;
    std::size_t column = 0;
    for (std::size_t start = 0; start < line.size();) {
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        const std::size_t length = charactersIn(line.substr(start, end - start));
        if (column > 0 && column + 1 + length > width) {
            lines += '\n';
            column = 0;
        } else if (column > 0) {
            lines += ' ';
            ++column;
        }
        lines += line.substr(start, end - start);
        column += length;
        start = end + 1;
    }
    return lines;
}

// The package's description, in the first language: its line that names the
// builds ("in four builds: MORVIK_E (English), ...") made from the list.
std::string packageDescription(const std::vector<Listed>& languages, std::string text) {
    constexpr std::array<std::string_view, 13> numbers = {"no",  "one",  "two", "three", "four",  "five",  "six",
                                                          "seven", "eight", "nine", "ten",  "eleven", "twelve"};
    const LanguageData& first = languages.front().data;
    std::string builds;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (i > 0) builds += i + 1 == languages.size() ? " and " : ", ";
        const Listed& language = languages[i];
        builds += std::string(language.listed.program) + " (" +
                  first.nameOf("language-names", language.listed.code, language.data) + ")";
    }
    const std::size_t at = text.find("%BUILDS%");
    const std::size_t lineStart = text.rfind('\n', at) + 1;
    const std::size_t lineEnd = text.find('\n', at);
    std::string line = text.substr(lineStart, lineEnd - lineStart);
    replaceAll(line, "%BUILDS%", builds);
    replaceAll(line, "%BUILD_COUNT%",
               languages.size() < numbers.size() ? std::string(numbers[languages.size()]) : std::to_string(languages.size()));
    return text.replace(lineStart, lineEnd - lineStart, wrapped(line));
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "make_language_files: cannot read " << path << "\n";
        std::exit(1);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace
}  // namespace morvik

int main(int argc, char** argv) {
    using namespace morvik;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string text;
    if (arguments.size() == 4 && arguments[0] == "desktop") {
        const LanguageListed* build = programNamed(arguments[2]);
        if (!build) {
            std::cerr << "make_language_files: no program " << arguments[2] << " in the language list\n";
            return 2;
        }
        text = desktopEntry(everyLanguage(arguments[1]), *build);
    } else if (arguments.size() == 4 && arguments[0] == "appstream") {
        text = appstream(everyLanguage(arguments[1]), fileText(arguments[2]));
    } else if (arguments.size() == 4 && arguments[0] == "package-description") {
        text = packageDescription(everyLanguage(arguments[1]), fileText(arguments[2]));
    } else if (arguments.size() == 3 && arguments[0] == "readme") {
        text = readme(everyLanguage(arguments[1]));
    } else {
        std::cerr << "usage: make_language_files desktop DATA_FOLDER PROGRAM OUTPUT\n"
                     "       make_language_files appstream DATA_FOLDER TEMPLATE OUTPUT\n"
                     "       make_language_files package-description DATA_FOLDER TEMPLATE OUTPUT\n"
                     "       make_language_files readme DATA_FOLDER OUTPUT\n";
        return 2;
    }
    std::ofstream out(arguments.back(), std::ios::binary);
    out << text;
    return out ? 0 : 1;
}
