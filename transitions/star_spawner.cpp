/*
 * Sets up its stars once, at start: it reads one radius, has the copies made, then gives each
 * copy's mover that radius and switches it on.
 */
#include "transitions/star_spawner.h"

#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "transitions/spawn_copies.h"
#include "transitions/star_move_random_scale.h"

void StarSpawner::onStart()
{
    const float radius = spawnRadius(*this);
    for (rt::Object* star : spawnCopies(*this, starPrefab, container.get(), concurrentStars, "Star")) {
        auto* mover = star->getComponent<StarMoveRandomScale>();
        // The copies come from one template, so if one lacks the mover the rest do too; returning
        // here logs it once instead of once per copy.
        if (!mover) {
            rt::log::error("StarSpawner on \"" + object().name() + "\": the template \"" + starPrefab +
                           "\" has no StarMoveRandomScale; its copies stand still");
            return;
        }
        // The radius is set before the mover is switched on, so the first jump already uses it.
        mover->radius = radius;
        mover->setEnabled(true);
    }
}

void StarSpawner::registerType()
{
    rt::TypeBuilder<StarSpawner>("StarSpawner")
        .field("starPrefab", &StarSpawner::starPrefab)
        .field("container", &StarSpawner::container)
        .field("concurrentStars", &StarSpawner::concurrentStars);
}
