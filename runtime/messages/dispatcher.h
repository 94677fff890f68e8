// The message dispatcher: named messages from anyone to every listener
// registered for that name, so that components in different scenes talk
// without holding references to each other. A message without delay reaches
// its listeners during send(); a delayed one in the timers phase of the first
// later frame on which its delay has passed. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/objects/handle.h"
#include "runtime/time/frame_clock.h"

namespace rt {

class Component;

struct Message {
    std::string name{};
    // An object, a component, or none. Held by handle: a delayed message whose
    // sender is destroyed before delivery arrives with no sender.
    Ref<Entity> sender{};
    std::any data{};  // any value, or empty
    float delay = 0;  // seconds; zero or less delivers during send()

    template <class T>
    const T* dataAs() const
    {
        return std::any_cast<T>(&data);
    }
    template <class T>
    T* senderAs() const
    {
        return dynamic_cast<T*>(sender.get());
    }
};

using Listener = std::function<void(const Message&)>;

struct ListenerId {
    std::uint64_t value = 0;  // 0: no listener
    explicit operator bool() const { return value != 0; }
    friend bool operator==(ListenerId, ListenerId) = default;
};

class Dispatcher {
public:
    explicit Dispatcher(const FrameClock& clock) : clock_(clock) {}
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // Listeners of one name are called in registration order. One added while
    // a message is being delivered does not get that message; one removed
    // meanwhile is not called afterwards.
    ListenerId addListener(std::string_view name, Listener listener);
    // Bound to `owner`: once the owner is destroyed the listener is skipped and dropped.
    ListenerId addListener(std::string_view name, Component& owner, Listener listener);
    // False when `id` is not registered (never was, removed, or dropped with its owner).
    bool removeListener(ListenerId id);
    void removeListeners(const Component& owner);
    // Listeners that a message of this name would reach now.
    int listenerCount(std::string_view name) const;

    // A message nobody listens to is dropped without a word: listeners come
    // and go with the scenes that hold them.
    void send(Message message);

    // The frame loop's timers phase: delayed messages that are due, earliest
    // due first, those due together in the order they were sent.
    void deliverDue();

private:
    struct Entry {
        std::uint64_t id = 0;
        Listener call;
        Ref<Component> owner;
        bool owned = false;
        bool removed = false;  // a tombstone until no delivery walks the channel
    };
    struct Channel {
        // A deque keeps the entry being called in place while listeners are
        // appended during its call.
        std::deque<Entry> entries;
        int deliveries = 0;  // nesting depth of deliveries walking this channel
        bool hasTombstones = false;
    };
    struct Delayed {
        Message message;
        double dueAt = 0;
        std::uint64_t sentOnFrame = 0;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    ListenerId add(std::string_view name, Component* owner, Listener listener);
    void deliver(const Message& message);
    // Marks an entry removed; compactIfIdle() erases the marks once no delivery walks the channel.
    void drop(Channel& channel, Entry& entry);
    static void compactIfIdle(Channel& channel);

    const FrameClock& clock_;
    // Node-based maps: a channel stays where it is while others are added.
    std::unordered_map<std::string, Channel, NameHash, std::equal_to<>> channels_;
    std::unordered_map<std::uint64_t, Channel*> channelOf_;
    std::vector<Delayed> delayed_;
    std::uint64_t nextId_ = 1;
};

}  // namespace rt
