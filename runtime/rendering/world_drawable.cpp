#include "runtime/rendering/world_drawable.h"

#include "runtime/objects/type_builder.h"
#include "runtime/rendering/detail/drawable_list.h"
#include "runtime/runtime.h"

namespace rt {

namespace {
// Per process: only the order of serials matters, and one that never repeats orders any runtime's drawables.
std::uint64_t nextEnableSerial()
{
    static std::uint64_t serial = 0;
    return ++serial;
}
}  // namespace

void WorldDrawable::registerType()
{
    TypeBuilder<WorldDrawable>("WorldDrawable")
        .field("sortingLayer", &WorldDrawable::sortingLayer)
        .field("sortingOrder", &WorldDrawable::sortingOrder);
}

void WorldDrawable::onEnable()
{
    enableSerial_ = nextEnableSerial();
    runtime().service<detail::DrawableList>().add(*this);
}

void WorldDrawable::onDisable() { runtime().service<detail::DrawableList>().remove(*this); }

}  // namespace rt
