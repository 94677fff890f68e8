/*
 * Parses a drag item's data from a content field, reading into a temporary so that a bad
 * `container` leaves `out` unchanged.
 */
#include "games/framework/game_item_data.h"

rt::Result<void> rt::FieldTraits<DragGameItemData>::parse(const rt::FieldValue& v, DragGameItemData& out,
                                                          rt::FieldContext&)
{
    DragGameItemData read;
    read.id = v.text;
    // The attribute wins over the text; without a `container` attribute the number stays 0.
    if (const std::string* id = v.attribute("id")) read.id = *id;
    if (const std::string* container = v.attribute("container"))
        if (!rt::fields::parseInt(*container, read.container))
            return rt::Problem{"expected a whole number for container, found \"" + *container + "\""};
    out = std::move(read);
    return {};
}
