/*
 * Reports a broken property on stderr, then aborts the whole process.
 */
#include "fuzz/fuzz_check.h"

#include <cstdio>
#include <cstdlib>

void fuzzCheck(bool holds, std::string_view what)
{
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %.*s\n", int(what.size()), what.data());
    std::abort();
}
