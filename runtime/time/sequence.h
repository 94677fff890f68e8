// Timed sequences: coroutines that wait for the next frame, for a number of
// seconds on the frame clock, or until a condition holds. A sequence belongs to
// the component that started it (Component::startSequence) and is destroyed,
// not resumed, once that component is gone.
//
//   rt::Sequence Blink(Foo& self) { self.show(); co_await rt::seconds(2); self.hide(); }
//
// Timing at a fixed frame time dt: a sequence started on frame N runs at once up
// to its first wait; `co_await nextFrame()` resumes on frame N + 1 and
// `co_await seconds(s)` on frame N + ceil(s / dt), both in the sequences phase
// of the frame loop. A condition is first checked on frame N + 1.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "runtime/platform/compat.h"  // <coroutine>

namespace rt {

class Sequence {
public:
    struct Wait {
        enum class Kind { None, NextFrame, Seconds, Until };
        Kind kind = Kind::None;
        double seconds = 0;
        std::function<bool()> condition;
    };

    struct promise_type {
        Wait wait;
        bool finished = false;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept
        {
            finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };

    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept
    {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool valid() const { return bool(handle_); }
    bool finished() const { return !handle_ || handle_.promise().finished; }
    const Wait& wait() const { return handle_.promise().wait; }
    void resume()
    {
        handle_.promise().wait = {};
        handle_.resume();
    }

private:
    void reset()
    {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    Sequence::Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter nextFrame() { return {{Sequence::Wait::Kind::NextFrame, 0, {}}}; }
inline detail::WaitAwaiter seconds(double s) { return {{Sequence::Wait::Kind::Seconds, s, {}}}; }
inline detail::WaitAwaiter until(std::function<bool()> condition)
{
    return {{Sequence::Wait::Kind::Until, 0, std::move(condition)}};
}

}  // namespace rt
