// Lets bubbles rise: on its first frame, concurrentBubles copies of the
// bubble template, spread within the radius of the spawner's circle collider
// and kept in `container`. The bubbles then burst and come back on their own;
// the spawner does nothing more, so their number never grows.
#pragma once

#include <string>

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

class BubbleSpawner : public rt::Component {
public:
    std::string bublePrefab;  // template resource path, e.g. "Prefabs/Animations/Bubble"
    rt::Ref<rt::Object> container;
    int concurrentBubles = 0;

    void onStart() override;

    static void registerType();
};
