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
    OptionSpec{"--help", "", &OptionHelps::help,
               [](CommandLineRequest& request, std::string_view) { return request.help = true; }},
    OptionSpec{"--version", "", &OptionHelps::version,
               [](CommandLineRequest& request, std::string_view) { return request.version = true; }},
    OptionSpec{"--time-of-day", "S", &OptionHelps::timeOfDay,
               [](CommandLineRequest& request, std::string_view value) {
                   request.options.timeOfDay = parseTimeOfDay(value);
                   return request.options.timeOfDay.has_value();
               }},
    OptionSpec{"--record", "FILE", &OptionHelps::record,
               [](CommandLineRequest& request, std::string_view value) {
                   request.options.recordPath = std::string(value);
                   return !value.empty();
               }},
    OptionSpec{"--replay", "FILE", &OptionHelps::replay,
               [](CommandLineRequest& request, std::string_view value) {
                   request.options.replayPath = std::string(value);
                   return !value.empty();
               }},
    OptionSpec{"--pace", "N", &OptionHelps::pace,
               [](CommandLineRequest& request, std::string_view value) {
                   const std::optional<int> pace = paceNamed(value);
                   if (pace) request.options.pace = *pace;
                   return pace.has_value();
               }},
    OptionSpec{"--compare", "FILE", &OptionHelps::compare,
               [](CommandLineRequest& request, std::string_view value) {
                   request.options.comparePath = std::string(value);
                   return !value.empty();
               }},
    OptionSpec{"--speak", "", &OptionHelps::speak,
               [](CommandLineRequest& request, std::string_view) { return request.options.speak = true; }},
    OptionSpec{"--bright", "", &OptionHelps::bright,
               [](CommandLineRequest& request, std::string_view) { return request.options.bright = true; }},
};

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
std::string inLanguage(std::string_view text, const HelpWords& texts) {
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

std::string helpText(const ProgramIdentity& program, const HelpWords& texts,
                     std::span<const OptionSpec> table) {
    std::vector<ShownOption> shown;
    for (const OptionSpec& option : table)
        shown.push_back({option.name, inLanguage(option.valueName, texts),
                         inLanguage(languageTable(program.language).help.options.*option.help, texts)});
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

std::string quoted(std::string_view text, const HelpWords& texts) {
    return std::string(texts.openQuote).append(text).append(texts.closeQuote);
}

// A value the option cannot take: one line, which names where the options are told.
CommandLineOutcome refusedValue(const ProgramIdentity& program, const HelpWords& texts,
                                const std::string& reason) {
    CommandLineOutcome outcome;
    outcome.exitStatus = 2;
    outcome.standardError = std::string(program.name) + ": " + reason + " (" + texts.seeHelp + " " +
                            std::string(program.name) + " --help)\n";
    return outcome;
}

CommandLineOutcome refusal(const ProgramIdentity& program, const HelpWords& texts,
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
    const HelpWords& texts = languageTable(program.language).help;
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
    return inLanguage(option.valueName, languageTable(language).help);
}

}  // namespace morvik
