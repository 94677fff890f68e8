// Reads the remote switches (the credits logos and the more-apps offer) into
// AppManager on its first frame and whenever the remote settings change;
// while the grown-ups have chosen to work offline it reads nothing at all.
#pragma once

#include "runtime/objects/component.h"

class RemoteConfig : public rt::Component {
public:
    void onStart() override;
    void onDestroy() override;
    void HandleRemoteUpdate();
    static void registerType();

private:
    int subscription_ = 0;
};
