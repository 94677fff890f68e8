// How log lines name a scene object: its path of names from its root, "World/Sun/Rays".
#pragma once

#include <string>

namespace rt {
class Object;
}

namespace rt::animation::detail {

std::string objectPath(const Object& object);

}  // namespace rt::animation::detail
