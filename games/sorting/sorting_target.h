// A target of a sorting game (a basket, a gap in a picture), attached by the
// game: it hands a drop to the dropped item, which judges it.
#pragma once

#include "runtime/objects/component.h"
#include "runtime/ui/pointer_handlers.h"

class SortingTarget : public rt::Component, public rt::DropHandler {
public:
    void onDrop(const rt::PointerEvent& event) override;
    static void registerType();
};
