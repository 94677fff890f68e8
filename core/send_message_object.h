// The envelope of the catch-all message (AppPreferences::defaultListener): a
// message text and extra objects, sent as both the sender and the data.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "runtime/objects/handle.h"
#include "runtime/objects/object.h"

namespace rt {
struct Message;
}

class SendMessageObject : public rt::Entity {
public:
    SendMessageObject(std::string _message, std::string _listenerName, rt::Object* _senderGameobject);

    rt::Ref<rt::Object> senderGameobject;
    std::string senderMethodName;
    std::string message;
    std::vector<std::any> objects;

    void AddObject(std::any newObject) { objects.push_back(std::move(newObject)); }
    // Indices outside the list answer an empty value (with an error), not a crash.
    const std::any& GetObject(int index) const;
    std::string GetString(int index) const;
    int GetInt(int index) const;
    bool IsMessage(const std::string& _message) const { return message == _message; }
    const std::string& listenerName() const { return listenerName_; }

    // Sends a copy of this envelope under its listener name. `logMe` is not used.
    void SendMe(float delay, bool logMe = false) const;

private:
    std::string listenerName_;
};

// The envelope a catch-all message carries, or none.
const SendMessageObject* envelopeOf(const rt::Message& message);
