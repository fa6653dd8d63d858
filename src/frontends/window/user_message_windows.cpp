// Outside the window where the system is Windows. A program with a window
// starts without a console: its words go where its standard streams were
// sent (a file, a pipe), else to the console of the command line that started
// it, else into a message box.
#ifdef _WIN32

#include "frontends/window/user_message.h"

#include <windows.h>

#include <string>
#include <utility>

namespace morvik {
namespace {

std::wstring wideText(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
    return wide;
}

bool sentSomewhere(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

void writeBytes(HANDLE handle, const std::string& text) {
    DWORD written = 0;
    if (!text.empty()) WriteFile(handle, text.data(), DWORD(text.size()), &written, nullptr);
}

// The console in its own characters, whatever its code page.
void writeConsole(HANDLE console, const std::string& text) {
    std::wstring wide = wideText(text);
    std::wstring lines;
    for (const wchar_t character : wide) {
        if (character == L'\n') lines += L'\r';
        lines += character;
    }
    DWORD written = 0;
    if (!lines.empty()) WriteConsoleW(console, lines.data(), DWORD(lines.size()), &written, nullptr);
}

}  // namespace

void tellUser(std::string_view programName, const std::string& output, const std::string& errors) {
    // Each text where its stream was sent; what has no stream goes to the console or the box.
    const HANDLE standardOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE standardError = GetStdHandle(STD_ERROR_HANDLE);
    std::string unsaidOutput = output;
    std::string unsaidErrors = errors;
    if (sentSomewhere(standardOutput)) writeBytes(standardOutput, std::exchange(unsaidOutput, {}));
    if (sentSomewhere(standardError)) writeBytes(standardError, std::exchange(unsaidErrors, {}));
    if (unsaidOutput.empty() && unsaidErrors.empty()) return;

    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, 0, nullptr);
        if (console != INVALID_HANDLE_VALUE) {
            // Below the prompt, which is back already.
            writeConsole(console, "\n" + unsaidErrors + unsaidOutput);
            CloseHandle(console);
            FreeConsole();
            return;
        }
        FreeConsole();
    }
    const std::string between = unsaidErrors.empty() || unsaidOutput.empty() ? "" : "\n";
    MessageBoxW(nullptr, wideText(unsaidErrors + between + unsaidOutput).c_str(),
                wideText(std::string(programName)).c_str(),
                MB_OK | (unsaidErrors.empty() ? MB_ICONINFORMATION : MB_ICONERROR));
}

}  // namespace morvik

#endif
