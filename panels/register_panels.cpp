/*
 * Gathers the registration of the panel component types into one call, so that a caller needs
 * neither their headers nor their names. A new panel component joins by adding its header and its
 * registerType call here.
 */
#include "panels/register_panels.h"

#include "panels/create_language_scroll_list.h"
#include "panels/credits_modal_panel_manager.h"
#include "panels/crosselling_button.h"
#include "panels/crosselling_manager.h"
#include "panels/crosselling_panel.h"
#include "panels/language_modal_panel_manager.h"
#include "panels/modal_panel_canvas.h"
#include "panels/modal_panel_home.h"
#include "panels/parental_modal_panel_manager.h"

void registerPanels()
{
    ModalPanelHome::registerType();
    ParentalModalPanelManager::registerType();
    CreditsModalPanelManager::registerType();
    ModalPanelCanvas::registerType();
    CrossellingManager::registerType();
    CrossellingButton::registerType();
    CrossellingPanel::registerType();
    CreateLanguageScrollList::registerType();
    LanguageModalPanelManager::registerType();
}
