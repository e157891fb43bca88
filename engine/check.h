// Precondition checks for the engine's callers. They are on where the build
// defines VELTRANE_CHECKS (debug and sanitizer builds) and cost nothing
// elsewhere: the board view and the menu keep the preconditions themselves.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace veltrane {

#ifdef VELTRANE_CHECKS
inline constexpr bool ChecksEnabled = true;
#else
inline constexpr bool ChecksEnabled = false;
#endif

// Stops the program with a message when a caller broke a precondition.
inline void expects(bool condition, const char *what)
{
    if constexpr (ChecksEnabled) {
        if (!condition) {
            std::fprintf(stderr, "veltrane: precondition failed: %s\n", what);
            std::abort();
        }
    }
}

} // namespace veltrane
