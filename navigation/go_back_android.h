// Runs its actions on every frame in which the back key is held.
#pragma once

#include "runtime/objects/component.h"
#include "runtime/objects/event.h"

class GoBackAndroid : public rt::Component {
public:
    rt::Event myEvent;

    void onUpdate() override;
    static void registerType();
};

// A marker component without behaviour, for content that listens by name.
class EventListener : public rt::Component {
public:
    static void registerType();
};
