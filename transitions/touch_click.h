// The sound an object makes when touched, for content that wants to say so;
// nothing in the app plays it.
#pragma once

#include "audio/audio_manager.h"
#include "runtime/objects/component.h"

class TouchClick : public rt::Component {
public:
    AudioManager::EffectAudio effect = AudioManager::EffectAudio::ok;

    static void registerType();
};
