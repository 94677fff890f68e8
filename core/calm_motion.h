// What calm mode (AppManager::calmMode) leaves of a motion, in one place, so
// that every shake, beat and wobble reads the same rule: half the swing and
// half the pace (a beat then takes twice as long), and no flicker. Read on each
// call, so a change of the grown-ups' switch shows without a restart.
#pragma once

struct CalmMotion {
    // The share of a motion's swing that is shown: 0.5 in calm mode, else 1.
    static float amplitude();
    // The share of a motion's pace (swings a second): 0.5 in calm mode, else 1.
    static float pace();
    // True in calm mode: flashes, blinks and bursts are shown steady.
    static bool steady();

    // The far end of a swing that goes from `rest` to `peak`.
    static float peak(float rest, float peak) { return rest + (peak - rest) * amplitude(); }
    // A rate of change (units a second) for a motion that keeps its shape at
    // half the swing and half the pace.
    static float rate(float perSecond) { return perSecond * amplitude() * pace(); }
    // How long a motion of `seconds` takes at the calm pace.
    static float duration(float seconds) { return seconds / pace(); }
};
