// Sound through SDL2_mixer, for the window backend. Every player sounds on a
// channel of its own; music and effects alike are whole clips decoded once per
// file (OGG Vorbis or WAV) and kept while the output lives.
//
// The device opens, and clips decode, on a thread of the output's own, so no
// frame waits for them (opening takes from a millisecond to a tenth of a
// second, decoding a music clip tens of milliseconds). A player whose clip is
// not ready yet sounds from the first frame after it is, and a clip that does
// not loop then plays from where the frame clock has it, so that it still
// ends when the model ends it.
//
// NOTE: the mixer cannot change a sounding channel's loop count. Looping
// turned off while a clip loops ends it at the end of its current round (to
// within one audio buffer); turned on while a clip plays once, the clip starts
// again from its beginning, looping.
#pragma once

#include <memory>

#include "runtime/audio/audio_output.h"

namespace rt {

// The output on the system's audio device at 44100 Hz, stereo. When no device
// opens (no sound card; SDL_AUDIODRIVER=dummy stands in for one) it logs a
// warning at the next frame and stays silent: the app goes on without sound.
std::unique_ptr<AudioOutput> openSdlMixerOutput();

}  // namespace rt
