#pragma once
// Files the program writes, so that it never harms one it did not make: a new
// file is created only where nothing is, and only a file it created itself
// is removed again when its writing fails. The bytes go into the file as
// they are, on Windows too (no line-end translation). One source file for
// each kind of system: new_file.cpp (POSIX) and new_file_windows.cpp.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace morvik {

// The path that UTF-8 text names, as the programs take their command lines
// on every system: on Windows its wide name, elsewhere its bytes as they are.
std::filesystem::path pathOfUtf8(std::string_view utf8);

// Opens the file at `path` to read its bytes, by its wide name on Windows;
// nullptr with errno set, as std::fopen.
std::FILE* openToRead(const std::filesystem::path& path);

// Writes `size` bytes to a new file at `path`, never over anything that is
// there already (EEXIST then); a file written in part is removed. 0, or the
// errno of the failure.
int writeNewFile(const std::filesystem::path& path, const void* bytes, std::size_t size);

// Writes `size` bytes over the file that is at `path`, and never removes it.
// A regular file (or a link's target) is replaced whole, by a new file
// beside it renamed over it once written, so that a failure leaves it as it
// was; a device or a pipe is written in place, and a pipe that nobody reads
// is refused (ENXIO) rather than waited on. 0, or the errno.
int overwriteFile(const std::filesystem::path& path, const void* bytes, std::size_t size);

// A new file written piece by piece: created at the first piece, never over
// anything that is there by then; a piece that cannot be written whole is
// cut off again, so that the file holds whole pieces.
class NewFile {
public:
    explicit NewFile(std::filesystem::path path) : path_(std::move(path)) {}
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // 0, or the errno of the failure.
    int append(std::string_view bytes);
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    int descriptor_ = -1;
    std::int64_t written_ = 0;
};

// A write past the limit on file sizes (ulimit -f) then fails with EFBIG,
// which the writers report and clean up after, instead of the signal that
// would end the program.
void ignoreFileSizeSignal();

}  // namespace morvik
