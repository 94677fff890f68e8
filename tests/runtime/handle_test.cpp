/*
 * These tests check that a handle to a dead entity stays dead after its slot goes to a new one.
 * Each case supplies a function that makes an entity, takes a handle and has the entity destroyed
 * in its own way. The shared test then creates objects until one lands in the same slot, and
 * compares the old handle with the newcomer's.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "runtime/runtime.h"

namespace {

// An empty component is enough, since the case needs only something with a handle of its own.
struct Marker : rt::Component {};

struct Death {
    const char* what;
    // Makes an entity, returns a handle to it, and has it destroyed.
    std::function<rt::Ref<rt::Entity>(rt::Runtime&)> makeAndDestroy;
};

void PrintTo(const Death& death, std::ostream* out) { *out << death.what; }

class ReusedSlot : public ::testing::TestWithParam<Death> {};

TEST_P(ReusedSlot, DoesNotReviveTheOldHandle)
{
    rt::Runtime runtime;
    const rt::Ref<rt::Entity> old = GetParam().makeAndDestroy(runtime);
    ASSERT_FALSE(old) << "destroyed";

    // Slots are handed out again; make objects until one gets the old slot.
    rt::Object* heir = nullptr;
    // The new objects are not destroyed, so they keep their slots and the search moves on to
    // others. The limit of 1000 turns a slot that never comes back into a failure instead of an
    // endless loop.
    for (int i = 0; i < 1000 && !heir; ++i) {
        rt::Object& o = runtime.createObject("new " + std::to_string(i));
        // Only the index is compared. The full ids must differ, or the old handle would find the
        // heir.
        if (o.handleId().index == old.id().index) heir = &o;
    }
    ASSERT_NE(heir, nullptr) << "the slot was never reused";
    EXPECT_FALSE(old) << "the old handle resolves to the slot's new entity";
    // The raw lookup is checked as well, so the refusal does not rest on the handle class alone.
    EXPECT_EQ(rt::handles::lookup(old.id()), nullptr);
    EXPECT_EQ(rt::Ref<rt::Object>(heir).get(), heir) << "the new entity has a handle of its own";
    // Both handles share a slot index here, so equality must look at more than the index.
    EXPECT_FALSE(old == rt::Ref<rt::Entity>(heir));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReusedSlot,
                         ::testing::Values(Death{"DestroyedObject",
                                                 [](rt::Runtime& runtime) {
                                                     rt::Object& o = runtime.createObject("doomed");
                                                     rt::Ref<rt::Entity> ref(&o);
                                                     // An object is destroyed at the end of a frame, so
                                                     // without the step below the handle would still be
                                                     // alive on return.
                                                     runtime.destroy(o);
                                                     runtime.step();
                                                     return ref;
                                                 }},
                                           Death{"DestroyedComponent",
                                                 [](rt::Runtime& runtime) {
                                                     rt::Object& o = runtime.createObject("keeper");
                                                     rt::Ref<rt::Entity> ref(&o.addComponent<Marker>());
                                                     // Only the component goes; its object stays, so the
                                                     // handle must follow the component's life and not
                                                     // its owner's.
                                                     runtime.destroy(*o.getComponent<Marker>());
                                                     runtime.step();
                                                     return ref;
                                                 }},
                                           Death{"FreedTemplate",
                                                 [](rt::Runtime&) {
                                                     auto tmpl = std::make_unique<rt::Object>("template");
                                                     rt::Ref<rt::Entity> ref(tmpl.get());
                                                     // The template is owned by the pointer and not by
                                                     // the runtime, so freeing it ends the handle at
                                                     // once, with no frame in between.
                                                     tmpl.reset();
                                                     return ref;
                                                 }}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
