#pragma once
// What libraries write on stderr while SDL starts a video driver: held back,
// so that a display that cannot be opened is told in the program's own one
// line, with the libraries' words in it.

#include <cstdio>
#include <string>

namespace morvik {

class HeldStderr {
public:
    HeldStderr();   // from here on, stderr goes to a hidden file
    ~HeldStderr();  // puts stderr back and passes on what was held
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;

    // Puts stderr back; returns what was held, its lines joined by "; ".
    std::string takeAsOneLine();

private:
    std::string restore();

    std::FILE* file_ = nullptr;
    int savedStderr_ = -1;
};

}  // namespace morvik
