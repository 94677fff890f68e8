/*
 * Registers the canvas component and its sceneController field under their names.
 */
#include "panels/modal_panel_canvas.h"

#include "runtime/objects/type_builder.h"

void ModalPanelCanvas::registerType()
{
    rt::TypeBuilder<ModalPanelCanvas>("ModalPanelCanvas").field("sceneController", &ModalPanelCanvas::sceneController);
}
