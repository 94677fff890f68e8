/*
 * Carries a text and loosely typed objects through the runtime's dispatcher. SendMe copies the
 * envelope into a message, and envelopeOf takes it out again at the receiving end; the typed
 * getters go through GetObject, which handles bad indices.
 */
#include "core/send_message_object.h"

#include "runtime/log/log.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/runtime.h"

SendMessageObject::SendMessageObject(std::string _message, std::string _listenerName, rt::Object* _senderGameobject)
    : senderGameobject(_senderGameobject), message(std::move(_message)), listenerName_(std::move(_listenerName))
{
}

const std::any& SendMessageObject::GetObject(int index) const
{
    // Static, because the caller gets a reference that must outlive this call.
    static const std::any none;
    if (index < 0 || index >= int(objects.size())) {
        rt::log::error("SendMessageObject \"" + message + "\" has no object " + std::to_string(index));
        return none;
    }
    return objects[std::size_t(index)];
}

std::string SendMessageObject::GetString(int index) const
{
    const std::any& o = GetObject(index);
    // any_cast needs the exact stored type, so text kept as a literal pointer is tried separately;
    // an int 7 gives "7".
    if (auto* s = std::any_cast<std::string>(&o)) return *s;
    if (auto* c = std::any_cast<const char*>(&o)) return *c;
    if (auto* i = std::any_cast<int>(&o)) return std::to_string(*i);
    return {};
}

int SendMessageObject::GetInt(int index) const
{
    const std::any& o = GetObject(index);
    if (auto* i = std::any_cast<int>(&o)) return *i;
    // Drops the fraction, so 2.9 gives 2; atoi below reads leading digits, so "12a" gives 12 and
    // "abc" gives 0.
    if (auto* f = std::any_cast<float>(&o)) return int(*f);
    if (auto* s = std::any_cast<std::string>(&o)) return std::atoi(s->c_str());
    return 0;
}

void SendMessageObject::SendMe(float delay, bool) const
{
    // The copy lives as long as the message: a delayed delivery still finds it.
    auto envelope = std::make_shared<SendMessageObject>(*this);
    rt::Message m;
    m.name = listenerName_;
    m.sender = rt::Ref<rt::Entity>(envelope.get());
    // Must be the pointer-to-const type that envelopeOf asks for.
    m.data = std::shared_ptr<const SendMessageObject>(envelope);
    m.delay = delay;
    rt::runtime().messages().send(std::move(m));
}

const SendMessageObject* envelopeOf(const rt::Message& message)
{
    auto* p = message.dataAs<std::shared_ptr<const SendMessageObject>>();
    // The result is borrowed: the message's data owns the envelope.
    return p ? p->get() : nullptr;
}
