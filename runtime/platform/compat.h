// The few C++20 library parts that the code uses and that the web build's
// standard library (libc++ 13, in emscripten 3.1) lacks: <coroutine>, which it
// has only as <experimental/coroutine>; std::from_chars and std::to_chars for
// float and double; std::bit_cast; std::jthread with its std::stop_token.
// Include this header where those are used, in place of <coroutine>,
// <charconv>, <bit> and <thread>. With a library that has them, as on every
// other platform, it includes those headers and adds nothing.
//
// The additions go into namespace std so that the code that uses them reads
// the same on every platform, and each is dropped once the web's library has
// it (the test of _LIBCPP_VERSION below).
#pragma once

#include <bit>
#include <charconv>
#include <thread>
#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define RT_COMPAT_LIBCXX13 1
#endif

#ifndef RT_COMPAT_LIBCXX13
#include <coroutine>
#include <stop_token>
#else
#include <atomic>
#include <cstring>
#include <experimental/coroutine>
#include <memory>
#include <type_traits>
#include <utility>

#include "runtime/platform/detail/float_text.h"

namespace std {

// clang 14 finds the coroutine machinery in std::experimental, with a warning
// that the web build turns off (cmake/OrbiloWebLibraries.cmake): a
// std::coroutine_traits of our own would clash with the one it finds there.
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;

template <
    class To, class From,
    class = enable_if_t<sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From> > >
To bit_cast(const From& from) noexcept
{
    To to;
    memcpy(&to, &from, sizeof to);
    return to;
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general)
{
    return rt::detail::floatFromChars(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general)
{
    return rt::detail::floatFromChars(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, float value)
{
    return rt::detail::floatToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value)
{
    return rt::detail::floatToChars(first, last, value);
}

// What jthread needs of a stop token: a flag shared with its thread.
class stop_token {
public:
    stop_token() = default;
    explicit stop_token(shared_ptr<atomic<bool> > stop) : stop_(std::move(stop)) {}
    [[nodiscard]] bool stop_requested() const noexcept { return stop_ && stop_->load(); }

private:
    shared_ptr<atomic<bool> > stop_;
};

// A thread that is asked to stop and joined when it is destroyed.
class jthread {
public:
    jthread() = default;
    template <class Function>
    explicit jthread(Function&& function) : stop_(make_shared<atomic<bool> >(false))
    {
        if constexpr (is_invocable_v<Function, stop_token>)
            thread_ = thread(std::forward<Function>(function), stop_token(stop_));
        else
            thread_ = thread(std::forward<Function>(function));
    }
    jthread(jthread&&) noexcept = default;
    jthread& operator=(jthread&& other) noexcept
    {
        finish();
        thread_ = std::move(other.thread_);
        stop_ = std::move(other.stop_);
        return *this;
    }
    ~jthread() { finish(); }

    bool request_stop() noexcept { return stop_ && !stop_->exchange(true); }
    [[nodiscard]] bool joinable() const noexcept { return thread_.joinable(); }
    void join() { thread_.join(); }

private:
    void finish()
    {
        if (!thread_.joinable()) return;
        request_stop();
        thread_.join();
    }

    thread thread_;
    shared_ptr<atomic<bool> > stop_;
};

}  // namespace std
#endif
