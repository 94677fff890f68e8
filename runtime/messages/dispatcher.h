// PLACEHOLDER until the dispatcher lands.
#pragma once
#include "runtime/time/frame_clock.h"
namespace rt {
class Dispatcher {
public:
    explicit Dispatcher(const FrameClock& clock) : clock_(clock) {}
    void deliverDue() {}
private:
    const FrameClock& clock_;
};
}  // namespace rt
