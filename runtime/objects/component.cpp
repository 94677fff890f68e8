/*
 * Forwards a component's requests to the current runtime: enabled changes to the runtime itself,
 * sequences and delayed calls to its scheduler, with the component passed along as their owner.
 */
#include "runtime/objects/component.h"

#include "runtime/objects/object.h"
#include "runtime/runtime.h"
#include "runtime/time/scheduler.h"

namespace rt {

void Component::setEnabled(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an object outside a scene, such as a template's, only the flag changes and no lifecycle
    // step is triggered.
    if (object_ && object_->scene() && Runtime::exists()) Runtime::current().enableChanged(*this);
}

// Reads live_ rather than enabled_, which can be true while the object is inactive.
bool Component::isActiveAndEnabled() const { return live_; }

void Component::startSequence(std::string name, Sequence sequence)
{
    Runtime::current().scheduler().start(*this, std::move(name), std::move(sequence));
}

// Unnamed sequences are started under the empty name.
void Component::startSequence(Sequence sequence) { startSequence(std::string(), std::move(sequence)); }
void Component::stopSequence(std::string_view name) { Runtime::current().scheduler().stop(*this, name); }
void Component::stopAllSequences() { Runtime::current().scheduler().stopAll(*this); }

void Component::invoke(std::string_view method, float delaySeconds)
{
    Runtime::current().scheduler().invoke(*this, std::string(method), delaySeconds);
}

void Component::cancelInvoke(std::string_view method) { Runtime::current().scheduler().cancelInvoke(*this, method); }
void Component::cancelAllInvokes() { Runtime::current().scheduler().cancelAllInvokes(*this); }
bool Component::isInvoking(std::string_view method) const
{
    return Runtime::current().scheduler().isInvoking(*this, method);
}

}  // namespace rt
