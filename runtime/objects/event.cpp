/*
 * Runs an event's two kinds of receivers: persistent calls, which name a method on a target object
 * and can be read from content, and then listeners added in code. Persistent calls are looked up
 * by name through the type information each time they run, so a missing target or method is logged
 * at that point. A receiver may change or even destroy the event while it is being invoked;
 * invoke() works on copies, keeps list positions stable and checks after each receiver whether the
 * event still exists.
 */
#include "runtime/objects/event.h"

#include <algorithm>
#include <utility>

#include "runtime/log/log.h"
#include "runtime/objects/object.h"

namespace rt {

namespace {

// Walks up the base types, so a call that names a base type also reaches components derived from
// it.
bool isOfType(const TypeInfo& type, std::string_view name)
{
    for (const TypeInfo* t = &type; t; t = t->base)
        if (t->name == name) return true;
    return false;
}

void run(const PersistentCall& call)
{
    const std::string label = call.component.empty() ? call.method : call.component + "." + call.method;
    Object* target = call.target.get();
    if (!target) {
        log::error("Event call " + label + ": the target object \"" + call.targetName + "\" no longer exists");
        return;
    }
    bool found = false;
    // Components added by a receiver are not called in this round.
    const int count = target->componentCount();
    // The count is checked again on each pass because a receiver may also remove components.
    for (int i = 0; i < count && i < target->componentCount(); ++i) {
        Component& c = target->component(i);
        if (!call.component.empty() && !isOfType(c.type(), call.component)) continue;
        const MethodInfo* method = c.type().findMethod(call.method);
        if (!method) continue;
        found = true;
        method->call(c, call.arg);
        // A call that names a component type stops at the first match that has the method; one
        // without a type reaches every component that has it.
        if (!call.component.empty()) break;
    }
    if (found) return;
    if (call.component.empty())
        log::error("Event call " + label + ": no component of object \"" + target->name() + "\" has a method " +
                   call.method);
    else
        log::error("Event call " + label + ": object \"" + target->name() + "\" has no component " + call.component +
                   " with a method " + call.method);
}

}  // namespace

// A copy takes the persistent calls only. Listeners added in code stay with the original.
Event::Event(const Event& other) : calls_(other.calls_) {}

Event& Event::operator=(const Event& other)
{
    if (this != &other) calls_ = other.calls_;
    return *this;
}

Event::Event(Event&& other) noexcept
    : calls_(std::move(other.calls_)), listeners_(std::move(other.listeners_)), lastId_(other.lastId_)
{
}

Event& Event::operator=(Event&& other) noexcept
{
    if (this != &other) {
        calls_ = std::move(other.calls_);
        listeners_ = std::move(other.listeners_);
        // Taking the larger counter keeps new ids clear of those either event has handed out: with
        // 3 here and 7 there, the next is 8.
        lastId_ = std::max(lastId_, other.lastId_);
    }
    return *this;
}

Event::~Event()
{
    // While invoke() runs, destroyed_ points at a flag on its stack, which outlives the event and
    // can still be read there.
    if (destroyed_) *destroyed_ = true;
}

void Event::addCall(PersistentCall call)
{
    if (std::holds_alternative<Object*>(call.arg)) {
        log::error("Event call " + call.method + ": an object argument is not kept; the call goes without one");
        call.arg = {};
    }
    // The name is stored while the target exists, so that run() can still name it in the error
    // once it is gone.
    if (call.targetName.empty())
        if (Object* target = call.target.get()) call.targetName = target->name();
    calls_.push_back(std::move(call));
}

void Event::clearCalls() { calls_.clear(); }

Event::ListenerId Event::addListener(std::function<void()> listener)
{
    ListenerId id{++lastId_};
    listeners_.push_back({id, std::make_shared<std::function<void()>>(std::move(listener))});
    return id;
}

void Event::removeListener(ListenerId id)
{
    // Only the callable is released here; the slot itself has to stay while an invoke is walking
    // the list by index.
    for (Listener& l : listeners_)
        if (l.id == id) l.call.reset();
    compactListeners();
}

void Event::removeAllListeners()
{
    for (Listener& l : listeners_) l.call.reset();
    compactListeners();
}

int Event::listenerCount() const
{
    return int(std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return bool(l.call); }));
}

// Positions must stay put while an invoke walks the list; removed entries go afterwards.
void Event::compactListeners()
{
    if (invokeDepth_ == 0) std::erase_if(listeners_, [](const Listener& l) { return !l.call; });
}

void Event::invoke()
{
    bool destroyed = false;
    // Nested invokes form a chain: the destructor sets only the innermost flag, and gone() passes
    // it to the next one out, so each level returns without touching members.
    bool* outer = std::exchange(destroyed_, &destroyed);
    ++invokeDepth_;
    // Returns true when the event is gone and nothing of it may be touched.
    auto gone = [&] {
        if (destroyed && outer) *outer = true;
        return destroyed;
    };

    if (!calls_.empty()) {
        const std::vector<PersistentCall> calls = calls_;  // a called method may change the list
        for (const PersistentCall& call : calls) {
            run(call);
            if (gone()) return;
        }
    }
    // Listeners added during this invoke lie beyond the count and wait for the next one.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
        // This copy keeps the function alive while it runs, even if the listener removes itself
        // and its slot is reset.
        std::shared_ptr<std::function<void()>> listener = listeners_[i].call;
        if (!listener) continue;
        (*listener)();
        if (gone()) return;
    }

    --invokeDepth_;
    destroyed_ = outer;
    compactListeners();
}

// ---------------------------------------------------------------- content

namespace {

Result<void> parseCall(const FieldValue& item, PersistentCall& call, FieldContext& ctx)
{
    const std::string* target = item.attribute("target");
    const std::string* method = item.attribute("method");
    const std::string* component = item.attribute("component");
    const std::string* arg = item.attribute("arg");
    const std::string* argType = item.attribute("argType");
    if (!method || method->empty()) {
        return Problem{"a call needs a method"};
    }
    call.method = *method;
    if (!target || target->empty()) {
        return Problem{"the call of " + *method + " needs a target"};
    }
    call.target = ctx.resolveObject(*target);
    if (!call.target) {
        return Problem{"the call of " + *method + " targets \"" + *target + "\", which is no object in this file"};
    }
    if (component && !component->empty()) {
        const TypeInfo* type = TypeRegistry::find(*component);
        if (!type) {
            return Problem{"the call of " + *method + " names an unknown component type \"" + *component + "\""};
        }
        // With a type named, a wrong method is reported on loading. Without one, it shows only
        // when run() searches the target's components.
        if (!type->findMethod(*method)) {
            return Problem{"component type " + *component + " has no method " + *method};
        }
        call.component = *component;
    }

    // Without argType, a given arg is taken as a string, so arg "5" stays text; with neither, the
    // call has no argument.
    std::string_view kind = argType ? std::string_view(*argType) : (arg ? "string" : "none");
    Result<MethodArg> parsed = fields::parseMethodArg(kind, arg ? std::string_view(*arg) : std::string_view{});
    if (!parsed) return Problem{"the call of " + *method + ": " + parsed.problem().message};
    call.arg = std::move(parsed).value();
    return {};
}

}  // namespace

Result<void> FieldTraits<Event>::parse(const FieldValue& v, Event& out, FieldContext& ctx)
{
    // Calls are gathered aside first, so one bad item leaves `out` as it was. On success they
    // replace its old calls, and its listeners are kept.
    std::vector<PersistentCall> calls;
    for (const FieldValue& item : v.items) {
        PersistentCall call;
        if (Result<void> parsed = parseCall(item, call, ctx); !parsed) return parsed;
        calls.push_back(std::move(call));
    }
    out.clearCalls();
    for (PersistentCall& call : calls) out.addCall(std::move(call));
    return {};
}

void FieldTraits<Event>::remap(Event& event, const EntityRemap& map)
{
    // Calls whose target no longer exists are left as they are.
    for (PersistentCall& call : event.calls_)
        if (Object* target = call.target.get()) call.target = static_cast<Object*>(map(target));
}

}  // namespace rt
