// Serves timed sequences and delayed by-name calls once per frame. Every entry
// holds a handle to its owning component and ends quietly when it is gone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/objects/handle.h"
#include "runtime/time/frame_clock.h"
#include "runtime/time/sequence.h"

namespace rt {

class Component;

class Scheduler {
public:
    explicit Scheduler(const FrameClock& clock) : clock_(clock) {}

    void start(Component& owner, std::string name, Sequence sequence);
    void stop(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    int runningCount(const Component& owner) const;

    void invoke(Component& owner, std::string method, float delaySeconds);
    void cancelInvoke(const Component& owner, std::string_view method);
    void cancelAllInvokes(const Component& owner);
    bool isInvoking(const Component& owner, std::string_view method) const;

    // The frame loop's phase: due delayed calls first, then sequences.
    void update();

private:
    struct Running {
        Ref<Component> owner;
        std::string name;
        Sequence sequence;
        std::uint64_t suspendedOnFrame = 0;
        double resumeAt = 0;  // for a wait in seconds
        bool stopped = false;
    };
    struct Delayed {
        Ref<Component> owner;
        std::string method;
        double dueAt = 0;
        std::uint64_t scheduledOnFrame = 0;
        bool cancelled = false;
    };

    // Runs a sequence until its next wait; false when it has ended.
    bool advance(Running& running);
    bool ready(const Running& running) const;

    const FrameClock& clock_;
    std::vector<Running> running_;
    std::vector<Running> started_;  // begun during update(), joined afterwards
    std::vector<Delayed> delayed_;
    bool updating_ = false;
};

}  // namespace rt
