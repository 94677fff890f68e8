// Keeps its object on the world position of `target`, after everything else
// has moved this frame (a label or a glow that goes with a moving item).
#pragma once

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

class followObject : public rt::Component {
public:
    rt::Ref<rt::Object> target;

    void onLateUpdate() override;

    static void registerType();
};
