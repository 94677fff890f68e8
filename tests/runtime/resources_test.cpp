/*
 * Checks how resources are found under a root folder and how loaded templates are cached, released
 * and copied. The first tests use a Resources object alone and read both its answers and its log
 * lines, since a missing resource and a refused path give the same empty answer and differ only in
 * the log. The Templates fixture goes through a whole Runtime instead, because releasing and
 * instantiating are calls on the runtime.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/log/log.h"
#include "runtime/objects/event.h"
#include "runtime/objects/type_builder.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"

namespace {

const std::string kRoot = ORBILO_TEST_FIXTURES "/resources";

// Registered by the Templates fixture under the names the popup file uses. The closed counter
// shows which panel, the template's or the copy's, a click has reached.
struct PopupPanel : rt::Component {
    rt::Ref<rt::Object> closeButton;
    int closed = 0;
    void close() { ++closed; }
};

struct PopupButton : rt::Component {
    rt::Event onClick;
};

TEST(Resources, ReadsTextTryingTheExtensionsInOrder)
{
    rt::LogCapture log;
    rt::Resources resources(kRoot);
    EXPECT_EQ(resources.text("Texts/hello"), "Hello, world\n");
    EXPECT_EQ(resources.text("Texts/both"), "<greeting>xml wins</greeting>\n");
    EXPECT_EQ(resources.text("Texts/settings"), "{\"kind\": \"json\"}\n");
    EXPECT_EQ(resources.text("Texts/marked"), "bom first") << "a byte order mark is not part of the text";
    // The caller's own list replaces the default extensions here. There is no hello.png, so the
    // search goes on to hello.txt, and the passed-over extension is not logged.
    std::optional<std::filesystem::path> picture = resources.locate("Texts/hello", {".png", ".txt"});
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->filename(), "hello.txt");
    EXPECT_TRUE(log.lines().empty());
}

TEST(Resources, MissingResourceAnswersNoneAndWarnsWithThePath)
{
    rt::Resources resources(kRoot);
    rt::Scene scene("absent");
    {
        // Kept in a block so that this capture ends before the quiet one below begins.
        rt::LogCapture log;
        EXPECT_EQ(resources.text("Texts/absent"), std::nullopt);
        EXPECT_EQ(resources.locate("Pictures/absent", {".svg", ".png"}), std::nullopt);
        EXPECT_EQ(resources.loadTemplate("Prefabs/absent"), nullptr);
        EXPECT_FALSE(resources.loadScene("Scenes/absent", scene));
        // One line for each of the four calls: locate tries two extensions but gives a single
        // warning that lists both.
        ASSERT_EQ(log.lines().size(), 4u);
        for (const char* path : {"\"Texts/absent\"", "\"Pictures/absent\"", "\"Prefabs/absent\"", "\"Scenes/absent\""})
            EXPECT_TRUE(log.contains(rt::LogLevel::Warning, path)) << path;
        EXPECT_TRUE(log.contains("tried .svg, .png"));
    }
    rt::LogCapture quiet;
    EXPECT_EQ(resources.text("Texts/absent", rt::IfMissing::Quiet), std::nullopt);
    EXPECT_EQ(resources.loadTemplate("Prefabs/absent", rt::IfMissing::Quiet), nullptr);
    EXPECT_TRUE(quiet.lines().empty());
    EXPECT_EQ(resources.cachedTemplateCount(), 0) << "failures are not cached";
}

TEST(Resources, RefusesPathsThatCouldLeaveTheRoot)
{
    struct Case {
        std::string path;
        std::string logged;  // how the path appears in the error line
    };
    // Several of these would lead back to a file that exists: the root folder is itself called
    // resources, so "../resources/Texts/hello" names hello.txt. An empty answer therefore comes
    // from the form of the path and not from a missing file. The case with a null character passes
    // its length, 11 + 1 + 4 = 16, because a string made from the bare literal would end at the
    // null.
    const Case cases[] = {
        {"../resources/Texts/hello", "\"../resources/Texts/hello\""},
        {"Texts/../../resources/Texts/hello", "\"Texts/../../resources/Texts/hello\""},
        {"Texts/..", "\"Texts/..\""},
        {"/etc/hostname", "\"/etc/hostname\""},
        {"Texts\\hello", "\"Texts\\hello\""},
        {std::string("Texts/hello\0.png", 16), "\"Texts/hello\\x00.png\""},
        {"C:/Windows/win", "\"C:/Windows/win\""},
        {"", "\"\""},
    };
    rt::Resources resources(kRoot);
    for (const Case& c : cases) {
        // A capture each, as the same error twice in a run is shown once.
        for (int kind = 0; kind < 2; ++kind) {
            rt::LogCapture log;
            if (kind == 0)
                EXPECT_EQ(resources.text(c.path, rt::IfMissing::Quiet), std::nullopt) << c.logged;
            else
                EXPECT_EQ(resources.loadTemplate(c.path, rt::IfMissing::Quiet), nullptr) << c.logged;
            // IfMissing::Quiet silences only the warning about a missing resource, so one error
            // line is still expected.
            ASSERT_EQ(log.lines().size(), 1u) << c.logged << ": refusals are errors even when probing quietly";
            EXPECT_TRUE(log.contains(rt::LogLevel::Error, "Resource path " + c.logged + " refused"))
                << log.lines()[0].text;
        }
    }
}

TEST(Resources, RefusesLinksThatLeadOutsideTheRoot)
{
    namespace fs = std::filesystem;
    // The clock count gives each run a folder of its own, so leftovers of an earlier run do not
    // get in the way.
    const fs::path base =
        fs::temp_directory_path() /
        ("orbilo_links_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(base / "root" / "Texts");
    fs::create_directories(base / "outside");
    std::ofstream(base / "outside" / "secret.txt") << "secret";
    std::ofstream(base / "root" / "Texts" / "own.txt") << "own";
    // With an error code these calls report failure instead of throwing. Each link is tried only
    // if the one before succeeded, as a later success would clear the code and hide the failure.
    std::error_code ec;
    fs::create_directory_symlink(base / "outside", base / "root" / "escape", ec);
    if (!ec) fs::create_symlink(base / "outside" / "secret.txt", base / "root" / "Texts" / "alias.txt", ec);
    if (!ec) fs::create_directory_symlink(base / "root" / "Texts", base / "root" / "inner", ec);
    if (ec) {
        // GTEST_SKIP returns from the test, so the folder has to be removed first.
        fs::remove_all(base);
        GTEST_SKIP() << "links cannot be made here: " << ec.message();
    }

    rt::Resources resources((base / "root").string());
    rt::LogCapture log;
    // The link is a folder in the middle of this path, while in the next one it is the file
    // itself. Both must be noticed.
    EXPECT_EQ(resources.text("escape/secret"), std::nullopt);
    EXPECT_EQ(resources.text("Texts/alias"), std::nullopt);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "\"escape/secret\" refused: a link leads outside"));
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "\"Texts/alias\" refused: a link leads outside"));
    EXPECT_EQ(resources.text("inner/own"), "own") << "links that stay inside are fine";
    // Two refusals, two lines: reading through the inner link adds none.
    EXPECT_EQ(log.lines().size(), 2u);
    fs::remove_all(base);
}

// Registers the component types the popup file names. The runtime member is built before the
// constructor's body runs, which is early enough because nothing is loaded until a test body asks
// for it.
class Templates : public ::testing::Test {
protected:
    Templates()
    {
        rt::TypeBuilder<PopupPanel>("PopupPanel")
            .field("closeButton", &PopupPanel::closeButton)
            .method("Close", &PopupPanel::close);
        rt::TypeBuilder<PopupButton>("PopupButton").field("onClick", &PopupButton::onClick);
    }
    static rt::RuntimeSettings settings()
    {
        rt::RuntimeSettings s;
        s.resourcesRoot = kRoot;
        return s;
    }
    rt::Runtime runtime{settings()};
};

TEST_F(Templates, CachedAndSharedUntilAReleaseFindsThemUnused)
{
    rt::Resources& resources = runtime.resources();
    const rt::Object* first = resources.loadTemplate("Prefabs/popup");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(resources.loadTemplate("Prefabs/popup"), first);
    EXPECT_EQ(resources.cachedTemplateCount(), 1);
    // This handle does not keep the template alive; it only shows whether it still exists.
    rt::Ref<const rt::Object> held(first);

    // A release frees a template that was not asked for since the release before it. The first
    // load protects it from release one and the second load from release two; nothing asks before
    // release three, which frees it.
    runtime.releaseUnusedResources();
    EXPECT_TRUE(held) << "loaded since the previous release: in use";
    EXPECT_EQ(resources.cachedTemplateCount(), 1);
    EXPECT_EQ(resources.loadTemplate("Prefabs/popup"), first);
    runtime.releaseUnusedResources();
    EXPECT_TRUE(held) << "asked for again since the previous release";

    runtime.releaseUnusedResources();
    EXPECT_FALSE(held) << "not asked for during a whole period: freed";
    EXPECT_EQ(resources.cachedTemplateCount(), 0);
    const rt::Object* again = resources.loadTemplate("Prefabs/popup");
    ASSERT_NE(again, nullptr);
    // Compares ids and not addresses, since the new template may be placed where the freed one
    // was.
    EXPECT_NE(rt::Ref<const rt::Object>(again).id(), held.id()) << "read anew";
}

TEST_F(Templates, TemplateIsInertAndItsInstancesReferToThemselves)
{
    const rt::Object* tmpl = runtime.resources().loadTemplate("Prefabs/popup");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_TRUE(tmpl->isTemplate());
    EXPECT_FALSE(tmpl->activeInHierarchy());
    EXPECT_EQ(tmpl->tag(), "PopUp");
    auto* tmplPanel = tmpl->getComponent<PopupPanel>();
    ASSERT_NE(tmplPanel, nullptr);
    EXPECT_EQ(tmplPanel->closeButton.get(), tmpl->findChild("Frame/Close"));

    rt::Object& copy = *runtime.instantiate(*tmpl);
    EXPECT_EQ(copy.scene(), &runtime.activeScene());
    auto* panel = copy.getComponent<PopupPanel>();
    rt::Object* close = copy.findChild("Frame/Close");
    ASSERT_TRUE(panel && close);
    EXPECT_EQ(panel->closeButton.get(), close);
    auto* button = close->getComponent<PopupButton>();
    ASSERT_EQ(button->onClick.calls().size(), 1u);
    EXPECT_EQ(button->onClick.calls()[0].target.get(), &copy) << "event targets follow the copy";
    // The click runs Close on the copy's panel, so its count becomes 1 while the template's stays
    // 0.
    button->onClick.invoke();
    EXPECT_EQ(panel->closed, 1);
    EXPECT_EQ(tmplPanel->closed, 0);
}

}  // namespace
