/*
 * Polls the back key while the component is enabled and asks the runtime to quit, or, when a home
 * panel is open, disarms itself through checkClose until a delayed call arms it again.
 */
#include "navigation/quit_application_android.h"

#include "core/app_manager.h"
#include "panels/modal_panel_home.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

void QuitApplicationAndroid::onEnable() { m_ = ModalPanelHome::Instance(); }

void QuitApplicationAndroid::onUpdate()
{
    if (!rt::runtime().input().backKeyHeld() || AppManager::globalState == GlobalState::PopUpOpen || !checkClose)
        return;
    // The panel may not have been found in onEnable, so the lookup is repeated while the reference
    // is empty.
    if (!m_) m_ = ModalPanelHome::Instance();
    if (m_ && m_->isAnyPanelOPened) {
        // The panel closes itself on this key; the pause keeps the same press from also quitting.
        checkClose = false;
        invoke("KeepCheckClose", 0.75f);
        return;
    }
    rt::log::error("CLOSING APPLICATION");
    rt::runtime().requestQuit();
}

void QuitApplicationAndroid::registerType()
{
    rt::TypeBuilder<QuitApplicationAndroid>("QuitApplicationAndroid")
        .method("KeepCheckClose", &QuitApplicationAndroid::KeepCheckClose);
}
