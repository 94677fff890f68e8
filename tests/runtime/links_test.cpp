/*
 * The test opens a table of links and checks that only https and mailto links with something after
 * the scheme reach the opener. Each link that goes out is logged, and each refused one leaves a
 * warning instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/device/links.h"
#include "runtime/log/log.h"

namespace {

TEST(Links, OnlyHttpsAndMailLinksLeaveAndEachIsLogged)
{
    struct Case {
        std::string link;
        bool opens;
    };
    // The scheme's case does not matter, but a bare scheme, a space or a line break means refusal.
    const std::vector<Case> cases{
        {"https://orbilo.example/help", true},
        {"HTTPS://orbilo.example", true},
        {"mailto:help@orbilo.example?subject=Orbilo", true},
        {"http://orbilo.example", false},
        {"https://", false},
        {"mailto:", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://orbilo.example/a b", false},
        {"https://orbilo.example/\r\nHost: elsewhere", false},
        {"", false},
    };
    std::vector<std::string> opened;
    // The opener is shared by the process, so this one records links and is removed at the end.
    rt::links::setOpener([&](const std::string& link) { opened.push_back(link); });
    for (const Case& c : cases) {
        rt::LogCapture log;
        opened.clear();
        EXPECT_EQ(rt::links::open(c.link), c.opens) << c.link;
        EXPECT_EQ(log.contains("[link] " + c.link), c.opens) << c.link;
        EXPECT_EQ(log.contains(rt::LogLevel::Warning, "Link refused"), !c.opens) << c.link;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.link;
    }
    rt::links::setOpener(nullptr);
}

}  // namespace
