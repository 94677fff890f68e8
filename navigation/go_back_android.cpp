/*
 * Polls the back key each frame and invokes an event while it is down, so one long press runs the
 * connected actions many times.
 */
#include "navigation/go_back_android.h"

#include "runtime/input/input.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

void GoBackAndroid::onUpdate()
{
    if (rt::runtime().input().backKeyHeld()) myEvent.invoke();
}

void GoBackAndroid::registerType()
{
    rt::TypeBuilder<GoBackAndroid>("GoBackAndroid").field("myEvent", &GoBackAndroid::myEvent);
}

void EventListener::registerType() { rt::TypeBuilder<EventListener>("EventListener"); }
