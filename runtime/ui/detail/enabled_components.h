// The enabled components of one type on an object, without collecting them
// into a list: the interface walks run over every element each frame.
#pragma once

#include "runtime/objects/object.h"

namespace rt::ui::detail {

template <class T, class Visit>
void forEachEnabled(const Object& object, Visit visit)
{
    for (int i = 0; i < object.componentCount(); ++i)
        if (auto* c = dynamic_cast<T*>(&object.component(i)); c && c->enabled()) visit(*c);
}

}  // namespace rt::ui::detail
