#pragma once
// Where the files of "keep this moment" go, and writing them there without
// ever failing the program: a folder that cannot take them is a message.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "keep/user_folders.h"

namespace morvik {

// The pictures folder named in the text of a user-dirs.dirs file: the last
// XDG_PICTURES_DIR="$HOME/..." or ="/..." line, the one form that file has.
// Nothing in it is run or expanded but a leading $HOME; none for any other form.
std::optional<std::filesystem::path> picturesFolderIn(std::string_view userDirsText,
                                                      const std::filesystem::path& home);

// The user's pictures folder: the one the system names (Windows), else the one
// the desktop names in $XDG_CONFIG_HOME/user-dirs.dirs (~/.config by default)
// when that folder exists, else the home folder.
std::filesystem::path picturesFolder(const Environment& environment);

struct KeptMoment {
    bool saved = false;
    std::string message;  // one line for the window title
};

// The words of that line in the program's language, around the file's name
// and the folder: "saved NAME.png and .csv in FOLDER", "nothing saved in
// FOLDER: why".
struct KeepWords {
    std::string saved = "saved ";
    std::string savedIn = ".png and .csv in ";
    std::string nothingSavedIn = "nothing saved in ";
};

// Writes NAME.png and NAME.csv into `folder`, NAME being `baseName` or, when
// that is taken, baseName-2, -3, ... Both or neither: a file that cannot be
// written in full is removed again.
KeptMoment writeKeptFiles(const std::filesystem::path& folder, const std::string& baseName,
                                const std::vector<std::uint8_t>& png, const std::string& csv,
                                const KeepWords& words = {});

}  // namespace morvik
