#include "runtime/services/random.h"

#include <cmath>
#include <random>

#include "runtime/log/log.h"
#include "runtime/runtime.h"

namespace rt {

namespace {
// The stream of the reference PCG32 demonstration (sequence 54), so the
// generator can be checked against its published output.
constexpr std::uint64_t kIncrement = (54u << 1) | 1u;
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;

std::uint64_t unpredictableSeed()
{
    std::random_device device;
    return (std::uint64_t(device()) << 32) ^ device();
}
}  // namespace

Random& Random::shared()
{
    if (!Runtime::exists()) {
        log::error("Random::shared: no runtime exists; a source outside any runtime answers");
        thread_local Random outsideRuntimes(unpredictableSeed());
        return outsideRuntimes;
    }
    Runtime& current = runtime();
    if (Random* found = current.findService<Random>()) return *found;
    return current.addService<Random>(unpredictableSeed());
}

void Random::seed(std::uint64_t value)
{
    seed_ = value;
    state_ = 0;
    bits();
    state_ += value;
    bits();
}

std::uint32_t Random::bits()
{
    std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    auto shifted = std::uint32_t(((old >> 18u) ^ old) >> 27u);
    auto rotation = std::uint32_t(old >> 59u);
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

int Random::range(int min, int maxExclusive)
{
    if (maxExclusive <= min) return min;
    auto span = std::uint32_t(std::int64_t(maxExclusive) - min);
    // Multiply-and-shift with rejection of the few low products that would
    // make some values more likely (Lemire's method).
    std::uint64_t product = std::uint64_t(bits()) * span;
    auto low = std::uint32_t(product);
    if (low < span) {
        std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = std::uint64_t(bits()) * span;
            low = std::uint32_t(product);
        }
    }
    return int(std::int64_t(min) + std::int64_t(product >> 32));
}

float Random::value01()
{
    // Division, not a multiply by the reciprocal, so the largest draw gives exactly 1.
    return float(bits() >> 8) / 16777215.0f;
}

float Random::range(float min, float max) { return std::lerp(min, max, value01()); }

}  // namespace rt
