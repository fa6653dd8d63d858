#pragma once
// What the tests need from the system they run on, where Windows and the
// POSIX systems differ: the environment, the heap in use and a limit on the
// size of the files written (a disk that fills up).

#include <cstddef>
#include <cstdlib>

#ifdef _WIN32
#include <malloc.h>
#else
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#endif

namespace morvik::testing {

inline void setEnvironment(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value);
#else
    setenv(name, value, 1);
#endif
}

// Whether a folder's permissions can keep this process from writing into it:
// not for the superuser, and not on Windows, where the read-only mark of a
// folder stops nobody (only the folder's access list does).
inline bool folderPermissionsBind() {
#ifdef _WIN32
    return false;
#else
    return ::geteuid() != 0;
#endif
}

// The bytes the program's allocations hold now.
inline std::size_t heapBytesInUse() {
#ifdef _WIN32
    std::size_t used = 0;
    _HEAPINFO entry{};
    while (_heapwalk(&entry) == _HEAPOK)
        if (entry._useflag == _USEDENTRY) used += entry._size;
    return used;
#else
    return mallinfo2().uordblks;
#endif
}

// While it lives, a file written by this process stops growing at `bytes`,
// its write failing as on a full disk; where the system has no such limit
// (Windows), `active()` is false and nothing is limited.
class FileSizeLimit {
public:
    explicit FileSizeLimit([[maybe_unused]] std::size_t bytes) {
#ifndef _WIN32
        signalHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the limit is then an error of the write
        if (getrlimit(RLIMIT_FSIZE, &before_) != 0) return;
        rlimit small = before_;
        small.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
#endif
    }
    ~FileSizeLimit() {
#ifndef _WIN32
        if (active_) setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signalHandler_);
#endif
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return active_; }

private:
    bool active_ = false;
#ifndef _WIN32
    rlimit before_{};
    void (*signalHandler_)(int) = SIG_DFL;
#endif
};

}  // namespace morvik::testing
