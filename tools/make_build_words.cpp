// Writes the builds of the language list with the words of their tables that
// the window, page and Windows tests type or wait for, as JSON, so that the
// tests drive every build the list has with its own keys and notes.
// Usage: make_build_words OUTPUT

#include <fstream>
#include <string>
#include <string_view>

#include "state/language_table.h"

namespace {

std::string jsonString(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace morvik;
    if (argc != 2) return 2;
    std::string json = "[\n";
    for (const LanguageListed& listed : languageList) {
        const LanguageTable& table = languageTable(listed.language);
        const auto field = [&json](std::string_view name, const std::string& value, bool last = false) {
            json += std::string("\"") + std::string(name) + "\": " + value + (last ? "" : ", ");
        };
        json += "  {";
        field("program", jsonString(listed.program));
        field("language", jsonString(listed.name));
        field("code", jsonString(listed.code));
        field("pauseKey", jsonString(table.pauseKeys[0]));
        field("diagramKey", jsonString(table.diagramKeys[0]));
        field("backKey", jsonString(table.backKeys[0]));
        field("frameMs", std::to_string(frameMs(table)));
        field("seedWord", jsonString(table.seedWord));
        field("replayOver", jsonString(table.noteReplayOver), true);
        json += &listed == &languageList.back() ? "}\n" : "},\n";
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << json << "]\n";
    return out ? 0 : 1;
}
