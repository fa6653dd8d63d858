#pragma once
// A language's data file, data/languages/CODE.txt: entries that start at a
// line "@@ NAME" and run to the next such line, for the files the build
// writes in every language. What comes before the first entry is a comment.

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace morvik {

class LanguageData {
public:
    LanguageData(const std::string& folder, std::string_view code)
        : path_(folder + "/" + std::string(code) + ".txt") {
        std::ifstream in(path_, std::ios::binary);
        if (!in) fail("cannot be read");
        std::string line;
        std::string* entry = nullptr;
        while (std::getline(in, line)) {
            if (line.starts_with("@@ ")) {
                entry = &entries_[line.substr(3)];
            } else if (entry) {
                entry->append(line).append("\n");
            }
        }
        for (auto& [name, text] : entries_)
            if (!text.empty()) text.pop_back();  // the line end before the next entry
    }

    // The entry NAME; the build stops where a language lacks it.
    const std::string& operator[](const std::string& name) const {
        const auto found = entries_.find(name);
        if (found == entries_.end()) fail("has no entry " + name);
        return found->second;
    }

    bool has(const std::string& name) const { return entries_.contains(name); }

    // In an entry of lines "KEY VALUE", the value of KEY, if it is there.
    std::optional<std::string> valueOf(const std::string& name, std::string_view key) const {
        std::istringstream lines((*this)[name]);
        for (std::string line; std::getline(lines, line);)
            if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == ' ')
                return line.substr(key.size() + 1);
        return std::nullopt;
    }

    // The language of `code` as this one names it in the entry `name`
    // ("language-names", "language-keywords"): a language added after this
    // one is named as `own`, the added language's data, names itself.
    std::string nameOf(const std::string& name, std::string_view code, const LanguageData& own) const {
        if (auto named = valueOf(name, code)) return *named;
        if (auto itself = own.valueOf(name, code)) return *itself;
        own.fail("does not name its own language in " + name);
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        std::cerr << path_ << " " << why << "\n";
        std::exit(1);
    }

    std::string path_;
    std::map<std::string, std::string> entries_;
};

inline void replaceAll(std::string& text, std::string_view token, const std::string& value) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
}

}  // namespace morvik
