/*
 * Registers the puzzle grid's rows and cols as fields that content can set.
 */
#include "games/framework/puzzle_menu_item_data.h"

#include "runtime/objects/type_builder.h"

void PuzzleMenuItemData::registerType()
{
    rt::TypeBuilder<PuzzleMenuItemData>("PuzzleMenuItemData")
        .field("rows", &PuzzleMenuItemData::rows)
        .field("cols", &PuzzleMenuItemData::cols);
}
