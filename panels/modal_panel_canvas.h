// Marks a panel canvas and names the object of its scene's controller, so
// that content placed on the canvas can reach the controller by reference.
#pragma once

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class Object;
}

class ModalPanelCanvas : public rt::Component {
public:
    rt::Ref<rt::Object> sceneController;

    static void registerType();
};
