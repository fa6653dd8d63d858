#pragma once
// The command lines of the programs, each a table of options: read in turn
// by one loop, and listed in the help by one layout. A table's entries have a
// `name` ("--keys"), a `valueName` ("" for an option without a value) and an
// `apply(request, value)` that records the option and says whether its value
// is valid.

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace morvik {

enum class OptionProblem { none, unknownOption, missingValue, invalidValue };

// How reading the arguments ended: at the first one that was refused, if any.
struct OptionsRead {
    OptionProblem problem = OptionProblem::none;
    std::string_view argument;   // the option refused, or the argument that is none
    std::string_view value;      // its value, when that was refused
    std::string_view valueName;  // the value it needs, when that was missing
};

template <typename Request, typename Option>
OptionsRead readOptions(std::span<const std::string_view> arguments, std::span<const Option> table,
                        Request& request) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const auto option = std::find_if(table.begin(), table.end(),
                                         [&](const Option& entry) { return entry.name == argument; });
        if (option == table.end()) return {OptionProblem::unknownOption, argument, {}, {}};
        std::string_view value;
        if (!option->valueName.empty()) {
            if (i + 1 == arguments.size())
                return {OptionProblem::missingValue, argument, {}, option->valueName};
            value = arguments[++i];
        }
        if (!option->apply(request, value))
            return {OptionProblem::invalidValue, argument, value, {}};
    }
    return {};
}

// "--keys SCRIPT", as the help lists an option.
template <typename Option>
std::string optionColumn(const Option& option) {
    std::string column(option.name);
    if (!option.valueName.empty()) column.append(" ").append(option.valueName);
    return column;
}

// One line an option, "  " then the option and its value padded to
// `columnWidth`, then its help as `helpOf` gives it.
template <typename Option, typename HelpOf>
std::string optionLines(std::span<const Option> table, std::size_t columnWidth, HelpOf helpOf) {
    std::string lines;
    for (const Option& option : table) {
        std::string column = optionColumn(option);
        column.resize(std::max(columnWidth, column.size()), ' ');
        lines.append("  ").append(column).append(helpOf(option)).append("\n");
    }
    return lines;
}

}  // namespace morvik
