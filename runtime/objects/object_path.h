// How log lines name a scene object: its path of names from its root, "World/Sun/Rays".
#pragma once

#include <string>

namespace rt {

class Object;

std::string objectPath(const Object& object);

}  // namespace rt
