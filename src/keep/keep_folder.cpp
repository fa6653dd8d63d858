#include "keep/keep_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "keep/new_file.h"
#include "keep/user_folders.h"
#include "pc/cp437.h"

namespace morvik {
namespace {

namespace fs = std::filesystem;

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The value of one XDG_PICTURES_DIR="..." line, unquoted and unescaped.
std::optional<std::string> quotedValue(std::string_view line) {
    constexpr std::string_view key = "XDG_PICTURES_DIR";
    if (!line.starts_with(key)) return std::nullopt;
    std::string_view rest = trimmed(line.substr(key.size()));
    if (!rest.starts_with('=')) return std::nullopt;
    rest = trimmed(rest.substr(1));
    if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') return std::nullopt;
    rest = rest.substr(1, rest.size() - 2);
    std::string value;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '\\' && i + 1 < rest.size()) ++i;
        else if (rest[i] == '"') return std::nullopt;
        value += rest[i];
    }
    return value;
}

std::string reason(int error) { return std::strerror(error); }

// For the window title, which takes UTF-8 on every system: a name whose
// bytes are no UTF-8 shows replacement characters where they stand.
std::string utf8Text(const fs::path& path) {
    const std::u8string text = path.u8string();
    return validUtf8(std::string(text.begin(), text.end()));
}

constexpr int mostTries = 100;

// The desktop's settings are a few lines: at most this much of them is read,
// and only from a plain file, so that a device or a pipe in their place can
// neither fill the memory nor hold F12 up.
constexpr std::size_t mostSettingsBytes = 64 * 1024;

std::string settingsText(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return {};
    std::ifstream file(path, std::ios::binary);
    std::string text(mostSettingsBytes, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return text;
}

}  // namespace

std::optional<fs::path> picturesFolderIn(std::string_view userDirsText, const fs::path& home) {
    std::optional<fs::path> folder;
    std::istringstream lines{std::string(userDirsText)};
    for (std::string line; std::getline(lines, line);) {
        const auto value = quotedValue(trimmed(line));
        if (!value) continue;
        constexpr std::string_view homeWord = "$HOME";
        if (value->starts_with(homeWord) &&
            (value->size() == homeWord.size() || (*value)[homeWord.size()] == '/')) {
            const std::string below = value->substr(homeWord.size());
            folder = below.find_first_not_of('/') == std::string::npos
                         ? home
                         : home / fs::path(below).relative_path();
        } else if (value->starts_with('/')) {
            folder = fs::path(*value);
        }
    }
    return folder;
}

fs::path picturesFolder(const Environment& environment) {
    if (auto folder = systemPicturesFolder()) return *folder;
    const fs::path home = homeFolder(environment);
    const char* configHome = environment("XDG_CONFIG_HOME");
    const fs::path config =
        configHome != nullptr && configHome[0] == '/' ? fs::path(configHome) : home / ".config";
    std::error_code error;
    if (const auto pictures = picturesFolderIn(settingsText(config / "user-dirs.dirs"), home);
        pictures && fs::is_directory(*pictures, error))
        return *pictures;
    return home;
}

KeptMoment writeKeptFiles(const fs::path& folder, const std::string& baseName,
                                const std::vector<std::uint8_t>& png, const std::string& csv,
                                const KeepWords& words) {
    const auto failed = [&](int error) {
        return KeptMoment{false, words.nothingSavedIn + utf8Text(folder) + ": " + reason(error)};
    };
    // A file where the folder should be is no folder, which Windows would
    // report as a folder that is missing.
    std::error_code kindError;
    if (fs::exists(folder, kindError) && !fs::is_directory(folder, kindError)) return failed(ENOTDIR);
    for (int attempt = 1; attempt <= mostTries; ++attempt) {
        const std::string name = attempt == 1 ? baseName : baseName + "-" + std::to_string(attempt);
        const fs::path picture = folder / (name + ".png");
        const fs::path counts = folder / (name + ".csv");
        if (const int error = writeNewFile(picture, png.data(), png.size())) {
            if (error == EEXIST) continue;
            return failed(error);
        }
        if (const int error = writeNewFile(counts, csv.data(), csv.size())) {
            std::error_code ignored;
            fs::remove(picture, ignored);
            if (error == EEXIST) continue;
            return failed(error);
        }
        return {true, words.saved + name + words.savedIn + utf8Text(folder)};
    }
    return failed(EEXIST);
}

}  // namespace morvik
