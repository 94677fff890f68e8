// What the star and bubble spawners share: on their first frame, `count`
// copies of a template, each made under the spawner, named, and moved under
// the container keeping its place in the world.
#pragma once

#include <string>
#include <vector>

namespace rt {
class Component;
class Object;
}  // namespace rt

// At most this many copies per spawner: more would stall the frame that makes them.
inline constexpr int kMostSpawnedCopies = 500;

// The copies made; none (with a log line naming the spawner) for a missing
// template or a count below 1. Without a container the copies stay under the
// spawner.
std::vector<rt::Object*> spawnCopies(const rt::Component& spawner, const std::string& templatePath,
                                     rt::Object* container, int count, const std::string& copyName);

// The radius of the circle collider on the spawner's object; 0, with a warning, without one.
float spawnRadius(const rt::Component& spawner);
