/*
 * Prepends the name of each ancestor in turn, so a root object yields its bare name.
 */
#include "runtime/objects/object_path.h"

#include "runtime/objects/object.h"

namespace rt {

std::string objectPath(const Object& object)
{
    std::string path = object.name();
    for (const Object* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

}  // namespace rt
