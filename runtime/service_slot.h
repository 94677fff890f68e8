// What Runtime's typed service slots are built on: a small index per service
// type, so that finding a service is one vector access, and a holder that
// destroys a service of any type.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace rt::detail {

// Per process, like the types themselves: each type compiled into the program
// gets its index once, the first time any runtime asks for it.
std::size_t nextServiceIndex();

template <class T>
std::size_t serviceIndex()
{
    static const std::size_t index = nextServiceIndex();
    return index;
}

struct ServiceHolder {
    virtual ~ServiceHolder() = default;
};

template <class T>
struct ServiceOf final : ServiceHolder {
    template <class... Args>
    explicit ServiceOf(Args&&... args) : value(std::forward<Args>(args)...)
    {
    }
    T value;
};

}  // namespace rt::detail
