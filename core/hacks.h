// A marker without fields or behaviour, kept so that content that places it
// still loads.
#pragma once

#include "runtime/objects/component.h"

class Hacks : public rt::Component {
public:
    static void registerType();
};
