// The back key on the home: it quits the app unless a grown-up panel is open
// (whose own back handling closes it) or a pop-up is showing.
#pragma once

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

class ModalPanelHome;

class QuitApplicationAndroid : public rt::Component {
public:
    bool checkClose = true;

    void onEnable() override;
    void onUpdate() override;
    void KeepCheckClose() { checkClose = true; }
    static void registerType();

private:
    rt::Ref<ModalPanelHome> m_;
};
