// Ready-made motions any code can start on a scene object with one call:
// scale pulses, wobbles, a rotate-back for photos and the games' fades. Each
// builds a chain of tween steps, starts it and forgets it.
#pragma once

namespace rt {
class Object;
}

struct CommonAnimations {
    static void pulse(rt::Object& target, float max, float delay, float duration);
    static void pulseActiveZone(rt::Object& target, float max, float delay, float duration);
    static void doblePulse(rt::Object& target, float max, float delay, float duration);
    static void pressButton(rt::Object& target);
    static void animateButton(rt::Object& target);
    static void wrongRotationMovement(rt::Object& target, float rotation, float delay, float duration);
    static void wrongRotationInstruderMovement(rt::Object& target, float rotation, float delay, float duration);
    static void iddlePin(rt::Object& target, float rotation, float delay, float duration);
    static void rotatePhotoQuiz(rt::Object& target, float rotation, float delay, float duration);
    static void gamesFadeIn(rt::Object& target);
    static void gamesFadeOut(rt::Object& target);
};
