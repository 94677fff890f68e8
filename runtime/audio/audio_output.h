// Where the players' sound goes. The model (players and mixer on the frame
// clock) decides what plays; once per frame Audio tells the output what changed
// for each player since the last frame, then that the frame's changes are all
// told. The window backend implements this with a sound library; headless runs
// use the silent output.
#pragma once

#include "runtime/objects/handle.h"

namespace rt {

class AudioClip;

enum class Looping { No, Yes };

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // `player` starts `clip` from its beginning, replacing whatever it sounded.
    // `volume` is the effective one (player × mixer group), a linear gain in [0, 1].
    virtual void play(HandleId player, const AudioClip& clip, Looping looping, float volume) = 0;
    // Also sent when a clip that does not loop has reached its end on the frame clock.
    virtual void stop(HandleId player) = 0;
    virtual void setVolume(HandleId player, float volume) = 0;
    virtual void setLooping(HandleId player, Looping looping) = 0;
    // After the frame's changes, every frame: an output that finishes work
    // between frames (opening its device, decoding clips) takes it up here.
    virtual void afterChanges() {}
};

class SilentAudioOutput final : public AudioOutput {
public:
    void play(HandleId, const AudioClip&, Looping, float) override {}
    void stop(HandleId) override {}
    void setVolume(HandleId, float) override {}
    void setLooping(HandleId, Looping) override {}
};

}  // namespace rt
