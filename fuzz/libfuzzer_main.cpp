// The libFuzzer entry of one target, chosen at build time (fuzz/CMakeLists.txt).
// Log lines are dropped: they would cost more time than the loading they report.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/fuzz_targets.h"
#include "runtime/log/log.h"

namespace {
const FuzzTarget* target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    target = findFuzzTarget(ORBILO_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "no fuzz target \"%s\"\n", ORBILO_FUZZ_TARGET);
        std::exit(2);
    }
    // ORBILO_FUZZ_LOG=1 keeps them, to see what an input does.
    if (!std::getenv("ORBILO_FUZZ_LOG")) rt::log::setSink([](rt::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    target->run({reinterpret_cast<const char*>(data), size});
    return 0;
}
