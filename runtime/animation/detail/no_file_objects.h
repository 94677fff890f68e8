// The field context of animation files: they describe no objects, so a
// reference field in them resolves to none (and its parse reports that).
#pragma once

#include "runtime/objects/field_traits.h"

namespace rt::animation::detail {

class NoFileObjects : public FieldContext {
public:
    Object* resolveObject(std::string_view) override { return nullptr; }
};

}  // namespace rt::animation::detail
