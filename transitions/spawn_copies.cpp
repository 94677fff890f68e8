/*
 * Makes a set number of copies of a template for a spawner and reads the radius they may spread
 * over. A bad count or path ends in a log line and a shorter or empty list, so callers can loop
 * over the result without checking it first. The pointers in that list are never null.
 */
#include "transitions/spawn_copies.h"

#include <algorithm>

#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/physics2d/circle_collider2d.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"

namespace {
std::string describe(const rt::Component& spawner)
{
    return spawner.type().name + " on \"" + spawner.object().name() + "\"";
}
}  // namespace

std::vector<rt::Object*> spawnCopies(const rt::Component& spawner, const std::string& templatePath,
                                     rt::Object* container, int count, const std::string& copyName)
{
    std::vector<rt::Object*> copies;
    if (count < 1) {
        rt::log::warning(describe(spawner) + ": " + std::to_string(count) + " copies asked for; it makes none");
        return copies;
    }
    // A count of 700 is cut to 500 and still goes ahead, while 0 or -3 has already returned an
    // empty list.
    if (count > kMostSpawnedCopies) {
        rt::log::error(describe(spawner) + ": " + std::to_string(count) + " copies asked for; it makes " +
                       std::to_string(kMostSpawnedCopies));
        count = kMostSpawnedCopies;
    }
    const rt::Object* original = templatePath.empty() ? nullptr : rt::runtime().resources().loadTemplate(templatePath);
    if (!original) {
        rt::log::error(describe(spawner) + ": no template \"" + templatePath + "\"; it makes no copies");
        return copies;
    }
    if (!container) rt::log::warning(describe(spawner) + ": no container; the copies stay under the spawner");
    copies.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        // The copy starts under the spawner to take its place from there; the later change of
        // parent keeps that world place.
        rt::Object* copy = rt::runtime().instantiate(*original, &spawner.object(), rt::KeepWorld::No);
        // The first failed copy ends the loop, and the copies made so far are still returned.
        if (!copy) break;
        copy->setName(copyName);
        if (container) copy->setParent(container, rt::KeepWorld::Yes);
        copies.push_back(copy);
    }
    return copies;
}

float spawnRadius(const rt::Component& spawner)
{
    if (auto* circle = spawner.object().getComponent<rt::CircleCollider2D>()) return circle->radius;
    rt::log::warning(describe(spawner) + ": no CircleCollider2D to give the copies their radius; they stay in place");
    return 0;
}
