// The frame loop visits a component only for the per-frame steps its type
// overrides; an override inherited, or declared private, still counts.
#include <gtest/gtest.h>

#include "runtime/objects/type_info.h"
#include "runtime/runtime.h"

namespace {

struct Updating : rt::Component {
    int updates = 0;
    void onUpdate() override { ++updates; }
};
// It declares no override of its own, so its step can only be found through the base class.
struct InheritsUpdate : Updating {};
struct PrivateLate : rt::Component {
    int lates = 0;

private:
    // Code outside the class cannot name this override, yet a virtual call through the base still
    // reaches it.
    void onLateUpdate() override { ++lates; }
};
struct FixedOnly : rt::Component {
    int fixedSteps = 0;
    void onFixedUpdate() override { ++fixedSteps; }
};
// onStart is not a per-frame step, so this type's mask must be 0 even though it overrides a hook.
struct NoSteps : rt::Component {
    void onStart() override {}
};

TEST(FrameSteps, EachTypeIsVisitedForTheStepsItOverrides)
{
    struct Case {
        const char* what;
        // std::uint8_t normally prints as a character, so the comparison below converts both
        // values to int to keep failures readable.
        std::uint8_t steps, expected;
    };
    using rt::TypeRegistry;
    for (const Case& c : {Case{"own", TypeRegistry::ensure<Updating>().frameSteps, rt::kStepUpdate},
                          Case{"inherited", TypeRegistry::ensure<InheritsUpdate>().frameSteps, rt::kStepUpdate},
                          Case{"private", TypeRegistry::ensure<PrivateLate>().frameSteps, rt::kStepLateUpdate},
                          Case{"fixed", TypeRegistry::ensure<FixedOnly>().frameSteps, rt::kStepFixedUpdate},
                          Case{"none", TypeRegistry::ensure<NoSteps>().frameSteps, 0}})
        EXPECT_EQ(int(c.steps), int(c.expected)) << c.what;

    rt::Runtime runtime;
    rt::Object& o = runtime.createObject("o");
    auto& inherits = o.addComponent<InheritsUpdate>();
    auto& late = o.addComponent<PrivateLate>();
    auto& fixed = o.addComponent<FixedOnly>();
    o.addComponent<NoSteps>();
    // Ten frames of 1/30 s. Update and late update run once a frame, giving exactly 10. The fixed
    // count depends on the runtime's default fixed step, so only a lower bound is checked.
    for (int i = 0; i < 10; ++i) runtime.step(1.0f / 30);
    EXPECT_EQ(inherits.updates, 10);
    EXPECT_EQ(late.lates, 10);
    EXPECT_GE(fixed.fixedSteps, 10) << "a fixed step of 1/50 s or less, at least one a frame";
}

}  // namespace
