/*
 * Redirects the stderr descriptor itself to a temporary file, so that writes which bypass the
 * stdio stream are held as well. The destructor and takeAsOneLine both go through restore, which
 * hands the text out once: whoever comes second gets an empty string.
 */
#include "platform/sdl/held_stderr.h"

#include <unistd.h>

#include <sstream>

namespace morvik {

HeldStderr::HeldStderr() : file_(std::tmpfile()) {
    if (file_ == nullptr) return;  // nothing held: the words go out as they come
    std::fflush(stderr);
    savedStderr_ = dup(STDERR_FILENO);
    if (savedStderr_ < 0 || dup2(fileno(file_), STDERR_FILENO) < 0) {
        if (savedStderr_ >= 0) close(savedStderr_);
        savedStderr_ = -1;
    }
}

HeldStderr::~HeldStderr() {
    const std::string held = restore();
    if (!held.empty()) std::fwrite(held.data(), 1, held.size(), stderr);
    if (file_ != nullptr) std::fclose(file_);
}

std::string HeldStderr::restore() {
    if (savedStderr_ < 0) return {};
    // Flushed while the descriptor still leads to the file, or buffered words would miss the read
    // below.
    std::fflush(stderr);
    dup2(savedStderr_, STDERR_FILENO);
    close(savedStderr_);
    savedStderr_ = -1;
    std::string held;
    std::rewind(file_);
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
        held.append(buffer, read);
    return held;
}

// Lines are trimmed and blank ones dropped: "a", " " and " b\r" become "a; b".
std::string HeldStderr::takeAsOneLine() {
    std::istringstream held(restore());
    std::string joined;
    for (std::string line; std::getline(held, line);) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        const auto last = line.find_last_not_of(" \t\r");
        joined += (joined.empty() ? "" : "; ") + line.substr(first, last - first + 1);
    }
    return joined;
}

}  // namespace morvik
