// A point taken evenly from inside a ball, from the runtime's random service
// (so a seeded session places its stars and bubbles the same way each time).
#pragma once

#include "runtime/math/vec.h"

namespace rt {
class Random;
}

rt::Vec3 randomInSphere(rt::Random& random, float radius);
