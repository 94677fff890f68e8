/*
 * Makes all copies in one go at the start, then gives each mover its radius and switches it on.
 * The radius is worked out once and shared by all of them.
 */
#include "transitions/bubble_spawner.h"

#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "transitions/bubble_move_random_scale.h"
#include "transitions/spawn_copies.h"

void BubbleSpawner::onStart()
{
    const float radius = spawnRadius(*this);
    for (rt::Object* bubble : spawnCopies(*this, bublePrefab, container.get(), concurrentBubles, "Bubble")) {
        auto* mover = bubble->getComponent<BubbleMoveRandomScale>();
        // The copies share one template, so the first one without a mover speaks for the rest and
        // one error is enough.
        if (!mover) {
            rt::log::error("BubbleSpawner on \"" + object().name() + "\": the template \"" + bublePrefab +
                           "\" has no BubbleMoveRandomScale; its copies stand still");
            return;
        }
        mover->radius = radius;
        mover->setEnabled(true);
    }
}

void BubbleSpawner::registerType()
{
    rt::TypeBuilder<BubbleSpawner>("BubbleSpawner")
        .field("bublePrefab", &BubbleSpawner::bublePrefab)
        .field("container", &BubbleSpawner::container)
        .field("concurrentBubles", &BubbleSpawner::concurrentBubles);
}
