/*
 * Registers the component and exposes its two lists as fields that content files can fill in by
 * name.
 */
#include "core/safe_area_iphone.h"

#include "runtime/objects/type_builder.h"
#include "runtime/ui/rect_transform.h"

void SafeAreaIphone::registerType()
{
    rt::TypeBuilder<SafeAreaIphone>("SafeAreaIphone")
        .field("elementsToMoveToRight", &SafeAreaIphone::elementsToMoveToRight)
        .field("elementsToMoveToLeft", &SafeAreaIphone::elementsToMoveToLeft);
}
