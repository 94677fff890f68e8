#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "runtime/log/log.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"

namespace {

// Says goodbye over the message bus and in the log: both are runtime services,
// so this only works if onDestroy runs before they go.
struct Farewell : rt::Component {
    std::string label;
    void onDestroy() override
    {
        rt::runtime().messages().send({.name = "farewell", .data = label});
        rt::log::info("farewell from " + label);
    }
};

Farewell& addFarewell(rt::Object& object, std::string label)
{
    auto& f = object.addComponent<Farewell>();
    f.label = std::move(label);
    return f;
}

TEST(Shutdown, EveryCreatedComponentSaysGoodbyeWhileTheServicesStillExist)
{
    rt::TypeBuilder<Farewell>("Farewell").field("label", &Farewell::label);
    std::vector<std::string> heard;
    rt::LogCapture log;
    rt::Object tmpl("template");
    addFarewell(tmpl, "template");
    {
        auto runtime = std::make_unique<rt::Runtime>();
        runtime->messages().addListener("farewell",
                                        [&](const rt::Message& m) { heard.push_back(*m.dataAs<std::string>()); });
        runtime->registerScene("extra", [](rt::Scene& s) {
            addFarewell(s.createObject("other"), "other scene");
            return true;
        });
        rt::Object& root = runtime->createObject("root");
        addFarewell(root, "root");
        addFarewell(root, "disabled").setEnabled(false);
        addFarewell(root.createChild("child"), "child");
        rt::Object& sleeping = runtime->createObject("sleeping");
        addFarewell(sleeping, "deactivated");
        rt::Object& doomed = runtime->createObject("doomed");
        addFarewell(doomed, "destroy pending");
        runtime->instantiate(tmpl);  // a live copy of the template, labelled like it
        rt::Object& neverActive = runtime->createObject("never active");
        neverActive.setActive(false);
        addFarewell(neverActive, "never created");
        runtime->loadScene("extra");
        runtime->step();
        sleeping.setActive(false);
        runtime->destroy(doomed, 10);
    }
    std::sort(heard.begin(), heard.end());
    // The template itself never ran and the inactive object was never created,
    // so neither has a goodbye owed; the template's live copy has.
    const std::vector<std::string> expected{"child",       "deactivated", "destroy pending", "disabled",
                                            "other scene", "root",        "template"};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(log.count("farewell from "), int(expected.size()));
}

}  // namespace
