/*
 * Registers ConnectItem with `shuffleGroup` as its one content field; `solved` and `dragging` stay
 * run-time state.
 */
#include "games/connect/connect_item.h"

#include "runtime/objects/type_builder.h"

void ConnectItem::registerType()
{
    rt::TypeBuilder<ConnectItem>("ConnectItem").field("shuffleGroup", &ConnectItem::shuffleGroup);
}
