/*
 * Finds the table for a language and the language for a name, both driven by languageList. The
 * list is expanded at compile time into an array of functions, so looking up a language is a plain
 * index and a table is built only when its function is first called.
 */
#include "state/language_table.h"

#include "pc/cp437.h"

#include <cctype>
#include <stdexcept>
#include <utility>

namespace morvik {

std::string screenText(std::string_view utf8) {
    if (auto codes = toCp437Exactly(utf8)) return *std::move(codes);
    throw std::logic_error("a letter without a code page 437 code in \"" + std::string(utf8) + "\"");
}

namespace {

// The tables in the order of the language list: a language of the list
// without its table does not link.
template <std::size_t... index>
constexpr auto tablesInListOrder(std::index_sequence<index...>) {
    // Stores the address of each tableOf specialization, not its result, which lets the array be
    // constexpr although the tables hold strings.
    return std::array{&tableOf<languageList[index].language>...};
}
constexpr auto tables = tablesInListOrder(std::make_index_sequence<languageList.size()>());

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char may hold for bytes
               // outside ASCII, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// The enum value is the index, so the enumerators must number the languages in list order from 0.
const LanguageTable& languageTable(Language language) { return tables[static_cast<std::size_t>(language)](); }

std::optional<Language> languageNamed(std::string_view name) {
    // "es-MX" is cut to "es"; without a separator the whole name is kept. Full names are compared
    // uncut.
    const std::string_view primaryTag = name.substr(0, name.find_first_of("-_"));
    for (const LanguageListed& listed : languageList)
        if (sameIgnoringCase(listed.name, name) || sameIgnoringCase(listed.code, primaryTag))
            return listed.language;
    return std::nullopt;
}

}  // namespace morvik
