#include "transitions/random_in_sphere.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/services/random.h"

rt::Vec3 randomInSphere(rt::Random& random, float radius)
{
    // An even direction, and a distance whose cube is even: no point of the
    // ball is likelier than another, and no retries.
    const float z = random.range(-1.0f, 1.0f);
    const float angle = random.range(0.0f, 2 * std::numbers::pi_v<float>);
    const float distance = radius * std::cbrt(random.value01());
    const float across = std::sqrt(std::max(0.0f, 1 - z * z));
    return {distance * across * std::cos(angle), distance * across * std::sin(angle), distance * z};
}
