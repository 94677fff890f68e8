// The app configured and its texts loaded, as after the first scene, with an
// audio controller whose effects player the panels' sounds go to.
#pragma once

#include "app_fixture.h"
#include "audio/audio_controller.h"
#include "bootstrap/initialize_corvane.h"
#include "runtime/audio/audio_player.h"
#include "runtime/register_types.h"

class ConfiguredApp : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
        ConfigureOrbilo();
        OneClassToRuleThemAll::InitializeAll(true);
        rt::Object& audio = runtime().createObject("Audio");
        audioController = &audio.addComponent<AudioController>();
        audioController->effectsPlayer = &audio.createChild("Effects").addComponent<rt::AudioPlayer>();
    }

    AudioController* audioController = nullptr;
};
