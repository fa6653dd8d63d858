// The desktop's speech service on Linux and its kind: speech-dispatcher and
// the accessibility bus, each library loaded when it is wanted, so that the
// program needs neither to start.
#ifndef _WIN32

#include "platform/sdl/desktop_speech.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <dbus/dbus.h>
#include <speech-dispatcher/libspeechd.h>

#include "platform/sdl/environment.h"

namespace morvik {
namespace {

// A shared library opened by its run-time name, and its functions by theirs,
// typed as its header declares them.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}
    ~LoadedLibrary() {
        if (handle_ != nullptr) dlclose(handle_);
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }

    template <typename Function>
    Function* function(const char* name) const {
        return handle_ == nullptr ? nullptr : reinterpret_cast<Function*>(dlsym(handle_, name));
    }

private:
    void* handle_;
};

class SpeechDispatcher final : public DesktopSpeech {
public:
    SpeechDispatcher(std::unique_ptr<LoadedLibrary> library, SPDConnection* connection)
        : library_(std::move(library)),
          say_(library_->function<decltype(spd_say)>("spd_say")),
          close_(library_->function<decltype(spd_close)>("spd_close")),
          connection_(connection) {}
    ~SpeechDispatcher() override { close_(connection_); }
    SpeechDispatcher(const SpeechDispatcher&) = delete;
    SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;

    // Message priority: each sentence waits for the ones before. At text
    // priority the service drops a sentence still waiting when the next comes.
    void say(const std::string& utf8) override { say_(connection_, SPD_MESSAGE, utf8.c_str()); }

private:
    std::unique_ptr<LoadedLibrary> library_;
    decltype(spd_say)* say_;
    decltype(spd_close)* close_;
    SPDConnection* connection_;
};

// The session bus's address, without the X11 autolaunch that libdbus would
// try (and that would start a bus of its own) where none is named.
std::string sessionBusAddress() {
    if (userHasSet("DBUS_SESSION_BUS_ADDRESS")) return std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!userHasSet("XDG_RUNTIME_DIR")) return {};
    const std::filesystem::path socket = std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "bus";
    std::error_code missing;
    return std::filesystem::exists(socket, missing) ? "unix:path=" + socket.string() : std::string{};
}

// The functions of libdbus that one property read needs.
struct DbusCalls {
    explicit DbusCalls(const LoadedLibrary& lib)
        : errorInit(lib.function<decltype(dbus_error_init)>("dbus_error_init")),
          errorFree(lib.function<decltype(dbus_error_free)>("dbus_error_free")),
          openPrivate(lib.function<decltype(dbus_connection_open_private)>("dbus_connection_open_private")),
          registerOnBus(lib.function<decltype(dbus_bus_register)>("dbus_bus_register")),
          close(lib.function<decltype(dbus_connection_close)>("dbus_connection_close")),
          unrefConnection(lib.function<decltype(dbus_connection_unref)>("dbus_connection_unref")),
          newMethodCall(lib.function<decltype(dbus_message_new_method_call)>("dbus_message_new_method_call")),
          appendArgs(lib.function<decltype(dbus_message_append_args)>("dbus_message_append_args")),
          sendAndWait(lib.function<decltype(dbus_connection_send_with_reply_and_block)>(
              "dbus_connection_send_with_reply_and_block")),
          unrefMessage(lib.function<decltype(dbus_message_unref)>("dbus_message_unref")),
          iterInit(lib.function<decltype(dbus_message_iter_init)>("dbus_message_iter_init")),
          iterType(lib.function<decltype(dbus_message_iter_get_arg_type)>("dbus_message_iter_get_arg_type")),
          iterRecurse(lib.function<decltype(dbus_message_iter_recurse)>("dbus_message_iter_recurse")),
          iterValue(lib.function<decltype(dbus_message_iter_get_basic)>("dbus_message_iter_get_basic")) {}

    bool complete() const {
        return errorInit && errorFree && openPrivate && registerOnBus && close && unrefConnection &&
               newMethodCall && appendArgs && sendAndWait && unrefMessage && iterInit && iterType &&
               iterRecurse && iterValue;
    }

    decltype(dbus_error_init)* errorInit;
    decltype(dbus_error_free)* errorFree;
    decltype(dbus_connection_open_private)* openPrivate;
    decltype(dbus_bus_register)* registerOnBus;
    decltype(dbus_connection_close)* close;
    decltype(dbus_connection_unref)* unrefConnection;
    decltype(dbus_message_new_method_call)* newMethodCall;
    decltype(dbus_message_append_args)* appendArgs;
    decltype(dbus_connection_send_with_reply_and_block)* sendAndWait;
    decltype(dbus_message_unref)* unrefMessage;
    decltype(dbus_message_iter_init)* iterInit;
    decltype(dbus_message_iter_get_arg_type)* iterType;
    decltype(dbus_message_iter_recurse)* iterRecurse;
    decltype(dbus_message_iter_get_basic)* iterValue;
};

// How long the program waits at its start for the desktop's answer.
constexpr int busAnswerMs = 500;

// The boolean in a Properties.Get reply: a variant holding it.
bool booleanReply(const DbusCalls& dbus, DBusMessage* reply) {
    DBusMessageIter outer;
    DBusMessageIter inner;
    if (!dbus.iterInit(reply, &outer) || dbus.iterType(&outer) != DBUS_TYPE_VARIANT) return false;
    dbus.iterRecurse(&outer, &inner);
    if (dbus.iterType(&inner) != DBUS_TYPE_BOOLEAN) return false;
    dbus_bool_t value = FALSE;
    dbus.iterValue(&inner, &value);
    return value != FALSE;
}

bool askScreenReaderEnabled(const DbusCalls& dbus, const std::string& address) {
    DBusError error;
    dbus.errorInit(&error);
    DBusConnection* bus = dbus.openPrivate(address.c_str(), &error);
    bool enabled = false;
    if (bus != nullptr && dbus.registerOnBus(bus, &error)) {
        DBusMessage* call = dbus.newMethodCall("org.a11y.Bus", "/org/a11y/bus",
                                               "org.freedesktop.DBus.Properties", "Get");
        const char* interface = "org.a11y.Status";
        const char* property = "ScreenReaderEnabled";
        if (call != nullptr &&
            dbus.appendArgs(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property, DBUS_TYPE_INVALID)) {
            if (DBusMessage* reply = dbus.sendAndWait(bus, call, busAnswerMs, &error)) {
                enabled = booleanReply(dbus, reply);
                dbus.unrefMessage(reply);
            }
        }
        if (call != nullptr) dbus.unrefMessage(call);
    }
    if (bus != nullptr) {
        dbus.close(bus);
        dbus.unrefConnection(bus);
    }
    dbus.errorFree(&error);
    return enabled;
}

}  // namespace

std::unique_ptr<DesktopSpeech> openDesktopSpeech(const std::string& clientName, const std::string& languageTag) {
    auto library = std::make_unique<LoadedLibrary>("libspeechd.so.2");
    const auto open = library->function<decltype(spd_open2)>("spd_open2");
    const auto setLanguage = library->function<decltype(spd_set_language)>("spd_set_language");
    const auto close = library->function<decltype(spd_close)>("spd_close");
    if (open == nullptr || setLanguage == nullptr || close == nullptr ||
        library->function<decltype(spd_say)>("spd_say") == nullptr) {
        return nullptr;
    }
    // The address the user's environment names (SPEECHD_ADDRESS) or the
    // service's own; the service is started if it is not running. A
    // failure comes back in `reason` instead of on stderr.
    char* reason = nullptr;
    SPDConnection* connection =
        open(clientName.c_str(), "main", nullptr, SPD_MODE_SINGLE, nullptr, 1, &reason);
    std::free(reason);
    if (connection == nullptr) return nullptr;
    setLanguage(connection, languageTag.c_str());
    return std::make_unique<SpeechDispatcher>(std::move(library), connection);
}

bool screenReaderRunning() {
    const std::string address = sessionBusAddress();
    if (address.empty()) return false;
    const LoadedLibrary library("libdbus-1.so.3");
    const DbusCalls dbus(library);
    return dbus.complete() && askScreenReaderEnabled(dbus, address);
}

}  // namespace morvik

#endif
