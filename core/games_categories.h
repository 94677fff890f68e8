// The kinds of games, one a themed world, as the games data numbers them.
#pragma once

#include <cstdint>

enum class GamesCategories : std::int32_t { none = -1, earth, earthquake, energy, plants, volcanos, waterCycle };
