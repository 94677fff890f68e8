// Invariants the runtime relies on: checked in debug builds, where a broken one
// says what and where (in the log and on stderr) and stops at once; gone from
// release builds.
#pragma once

namespace rt::detail {
[[noreturn]] void brokenInvariant(const char* what, const char* condition, const char* file, int line);
}  // namespace rt::detail

#ifdef NDEBUG
#define RT_DEBUG_CHECK(condition, what) ((void)0)
#else
#define RT_DEBUG_CHECK(condition, what) \
    ((condition) ? (void)0 : ::rt::detail::brokenInvariant(what, #condition, __FILE__, __LINE__))
#endif
