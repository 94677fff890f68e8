/*
 * Routes named messages to the listeners in that name's channel, at once or, for a delayed
 * message, from a queue that deliverDue() empties as messages fall due. Listeners may send,
 * register and unregister while they are being called. For that, each channel counts the
 * deliveries walking it, removal only marks an entry, and the marked entries are erased when the
 * count is back at zero. channelOf_ leads from a listener's id to its channel, so removal by id
 * needs no name.
 */
#include "runtime/messages/dispatcher.h"

#include <algorithm>

#include "runtime/log/log.h"
#include "runtime/objects/component.h"

namespace rt {

ListenerId Dispatcher::addListener(std::string_view name, Listener listener)
{
    return add(name, nullptr, std::move(listener));
}

ListenerId Dispatcher::addListener(std::string_view name, Component& owner, Listener listener)
{
    return add(name, &owner, std::move(listener));
}

ListenerId Dispatcher::add(std::string_view name, Component* owner, Listener listener)
{
    if (!listener) {
        log::error("Dispatcher: an empty listener for \"" + std::string(name) + "\" is not registered");
        return {};
    }
    auto it = channels_.find(name);
    // Channels are created on first registration and stay in the map even when their last listener
    // goes, which keeps the pointers in channelOf_ valid.
    if (it == channels_.end()) it = channels_.emplace(std::string(name), Channel{}).first;
    Channel& channel = it->second;
    const std::uint64_t id = nextId_++;
    // The separate owned flag tells a listener that never had an owner from one whose owner is
    // gone; the Ref is empty in both cases.
    channel.entries.push_back({id, std::move(listener), Ref<Component>(owner), owner != nullptr, false});
    channelOf_.emplace(id, &channel);
    return {id};
}

bool Dispatcher::removeListener(ListenerId id)
{
    auto it = channelOf_.find(id.value);
    if (it == channelOf_.end()) return false;
    Channel& channel = *it->second;
    for (Entry& entry : channel.entries)
        if (entry.id == id.value && !entry.removed) {
            drop(channel, entry);
            break;
        }
    compactIfIdle(channel);
    return true;
}

void Dispatcher::removeListeners(const Component& owner)
{
    const HandleId handle = owner.handleId();
    for (auto& [name, channel] : channels_) {
        for (Entry& entry : channel.entries)
            if (entry.owned && !entry.removed && entry.owner.id() == handle) drop(channel, entry);
        compactIfIdle(channel);
    }
}

int Dispatcher::listenerCount(std::string_view name) const
{
    auto it = channels_.find(name);
    if (it == channels_.end()) return 0;
    // Entries whose owner is gone may still be in the channel, since deliver() drops them only
    // when it next meets them.
    return int(std::count_if(it->second.entries.begin(), it->second.entries.end(),
                             [](const Entry& e) { return !e.removed && (!e.owned || e.owner); }));
}

void Dispatcher::send(Message message)
{
    // NOTE: `!(delay > 0)` also sends a NaN delay at once rather than never.
    if (!(message.delay > 0)) {
        deliver(message);
        return;
    }
    const double dueAt = clock_.time + double(message.delay);
    delayed_.push_back({std::move(message), dueAt, clock_.frame});
}

void Dispatcher::deliverDue()
{
    if (delayed_.empty()) return;
    // Taken out first: listeners may send further delayed messages, which wait
    // at least until the next frame.
    std::vector<Delayed> due;
    std::erase_if(delayed_, [&](Delayed& d) {
        // A message sent on frame 10 is held until frame 11 at the earliest, however short its
        // delay.
        if (d.sentOnFrame >= clock_.frame || !clock_.reached(d.dueAt)) return false;
        due.push_back(std::move(d));
        return true;
    });
    // The queue is in sending order, so a stable sort is needed to keep that order among equal due
    // times.
    std::stable_sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) { return a.dueAt < b.dueAt; });
    for (const Delayed& d : due) deliver(d.message);
}

// Walks by index up to the size the channel had when the message arrived, so
// entries appended meanwhile wait for the next message; removals only mark
// entries, and the walk that ends last erases the marks.
void Dispatcher::deliver(const Message& message)
{
    auto it = channels_.find(std::string_view(message.name));
    if (it == channels_.end()) return;
    Channel& channel = it->second;
    // A listener may send the same name again, so this is a depth rather than a flag: an inner
    // delivery ending at depth 1 must not erase entries under the outer walk.
    ++channel.deliveries;
    for (std::size_t i = 0, n = channel.entries.size(); i < n; ++i) {
        Entry& entry = channel.entries[i];
        if (entry.removed) continue;
        if (entry.owned && !entry.owner) {
            drop(channel, entry);
            continue;
        }
        entry.call(message);
    }
    --channel.deliveries;
    compactIfIdle(channel);
}

void Dispatcher::drop(Channel& channel, Entry& entry)
{
    // The callable is left in place, because the listener being dropped may be the one now
    // running.
    entry.removed = true;
    channel.hasTombstones = true;
    channelOf_.erase(entry.id);
}

void Dispatcher::compactIfIdle(Channel& channel)
{
    if (channel.deliveries > 0 || !channel.hasTombstones) return;
    std::erase_if(channel.entries, [](const Entry& e) { return e.removed; });
    channel.hasTombstones = false;
}

}  // namespace rt
