// Follows the pointer over the colliders on hitLayers: while the pointer (the
// first finger down, else the mouse) is over one of them, the object sits
// under it, at that collider's depth. For a thing carried across a surface.
#pragma once

#include <string>

#include "runtime/objects/component.h"
#include "runtime/objects/layers.h"

class moveme : public rt::Component {
public:
    // Names of the layers it moves over, separated by spaces ("World Items").
    std::string hitLayers;

    void onEnable() override;
    void onUpdate() override;

    static void registerType();

private:
    rt::LayerMask mask_ = 0;  // hitLayers, read when enabled
};
