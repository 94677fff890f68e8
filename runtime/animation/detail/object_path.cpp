/*
 * Walks up from the object, putting each parent's name in front until there is no parent.
 */
#include "runtime/animation/detail/object_path.h"

#include "runtime/objects/object.h"

namespace rt::animation::detail {

std::string objectPath(const Object& object)
{
    std::string path = object.name();
    for (const Object* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

}  // namespace rt::animation::detail
