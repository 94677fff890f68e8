// Scatters twinkling stars: on its first frame, concurrentStars copies of
// the star template, spread within the radius of the spawner's circle
// collider and kept in `container`. The stars then move on their own; the
// spawner does nothing more, so their number never grows.
#pragma once

#include <string>

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

class StarSpawner : public rt::Component {
public:
    std::string starPrefab;  // template resource path, e.g. "Prefabs/Animations/Star"
    rt::Ref<rt::Object> container;
    int concurrentStars = 0;

    void onStart() override;

    static void registerType();
};
