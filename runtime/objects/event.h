// Event lists: what a button's click, a held back key or any component's event
// does. Content sets persistent calls (a by-name method on a target object, see
// TypeBuilder::method); code adds listeners. A component registers an Event
// field and scene files fill it:
//   <field name="onClick">
//     <call target="#panel" component="Panel" method="Open" arg="intro" argType="string"/>
//   </field>
// target is a reference of the same file; component (optional) a registered
// type name; argType "string" (the default when arg is given), "float", "int",
// "bool" or "none" (the default without arg).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/objects/field_traits.h"
#include "runtime/objects/handle.h"
#include "runtime/objects/method_arg.h"

namespace rt {

// `method` called by name on `target`: on its first component of type
// `component` (a base type's name matches too), or, with no type named, on each
// of its components that has the method, as Object::sendMessage does.
struct PersistentCall {
    Ref<Object> target;
    std::string component;
    std::string method;
    MethodArg arg;           // none, text, a number, an integer or a switch; never an object
    std::string targetName;  // for log lines once the target is gone; addCall fills it
};

class Event {
public:
    struct ListenerId {
        std::uint64_t value = 0;
        friend bool operator==(ListenerId, ListenerId) = default;
    };

    Event() = default;
    // A copy (as made by instantiation) takes the persistent calls only: listeners
    // belong to the code that added them, which works with the original.
    Event(const Event& other);
    Event& operator=(const Event& other);
    Event(Event&& other) noexcept;
    Event& operator=(Event&& other) noexcept;
    ~Event();

    void addCall(PersistentCall call);
    void clearCalls();
    const std::vector<PersistentCall>& calls() const { return calls_; }

    ListenerId addListener(std::function<void()> listener);
    void removeListener(ListenerId id);
    void removeAllListeners();
    int listenerCount() const;

    // The persistent calls in order, then the listeners in the order they were
    // added. Changes made meanwhile are safe: a listener added during the call
    // waits for the next invoke, a removed one is not called any more, and the
    // event may even be destroyed by one of them (invoke then stops).
    void invoke();

private:
    friend struct FieldTraits<Event>;

    struct Listener {
        ListenerId id;
        std::shared_ptr<std::function<void()>> call;  // shared: stays alive while it runs, even if removed
    };

    void compactListeners();

    std::vector<PersistentCall> calls_;
    std::vector<Listener> listeners_;
    std::uint64_t lastId_ = 0;
    int invokeDepth_ = 0;
    bool* destroyed_ = nullptr;  // the innermost running invoke()'s flag
};

template <>
struct FieldTraits<Event> {
    static constexpr bool holdsReferences = true;
    // Each item is one call; the field's calls are replaced, its listeners kept.
    static Result<void> parse(const FieldValue& v, Event& out, FieldContext& ctx);
    static void remap(Event& event, const EntityRemap& map);
};

}  // namespace rt
