#pragma once
// What the user has asked for in the environment.

#include <cstdlib>

namespace morvik {

// Set and not empty, which is how SDL reads its own variables.
inline bool userHasSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

}  // namespace morvik
