/*
 * These tests load one XML font chain from a temporary folder and check which file its system face
 * resolves to. The fixture builds two trees there, a resources root with a bundled folder and a
 * stand-alone system folder, and each test chooses which of them holds files. The chain is written
 * before the runtime starts on those settings, then loaded by name and its faces inspected in
 * order.
 */
#include <gtest/gtest.h>

#include "runtime/log/log.h"
#include "runtime/runtime.h"
#include "runtime/ui/font.h"
#include "temp_folder.h"

// Where a chain's system face comes from: the machine's own file, a copy the
// package ships under Fonts/bundled/ (the web build has no system fonts), or
// nowhere, in which case the face is left out.
class FontChainSystemFace : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        std::filesystem::create_directories(folder / "res/Fonts/bundled");
        std::filesystem::create_directories(folder / "system");
        // The chain's second face is present in each test, so a chain that loses its system face
        // still loads with one face.
        writeFile(folder / "res/Fonts/Local.ttf", "local face");
        settings.resourcesRoot = (folder / "res").string();
    }
    void writeChain(const std::filesystem::path& system, const std::filesystem::path& bold)
    {
        // Index 2 is distinctive on purpose: the installed collection must report 2, and a bundled
        // copy must report 0.
        writeFile(folder / "res/Fonts/Chain.xml", "<font><face system=\"" + system.string() + "\" index=\"2\" bold=\"" +
                                                      bold.string() + "\"/><face file=\"Local.ttf\"/></font>");
    }
    rt::RuntimeSettings settings;
};

TEST_F(FontChainSystemFace, IsTheMachinesOwnWhenInstalled)
{
    writeFile(folder / "system/Cjk-Regular.ttc", "collection");
    writeFile(folder / "system/Cjk-Bold.ttc", "collection");
    // A bundled copy exists here too, so the test shows that the installed file wins over it.
    writeFile(folder / "res/Fonts/bundled/Cjk-Regular-2.otf", "subset");
    writeChain(folder / "system/Cjk-Regular.ttc", folder / "system/Cjk-Bold.ttc");
    rt::Runtime runtime{settings};
    rt::FontRef font = rt::fonts::load("Fonts/Chain");
    ASSERT_TRUE(font);
    ASSERT_EQ(font->faces.size(), 2U);
    EXPECT_EQ(font->faces[0].file, folder / "system/Cjk-Regular.ttc");
    EXPECT_EQ(font->faces[0].index, 2);
    EXPECT_EQ(font->faces[0].boldFile, folder / "system/Cjk-Bold.ttc");
}

TEST_F(FontChainSystemFace, IsTheBundledCopyWhenTheMachineLacksIt)
{
    // The bundled name is the system file's stem plus the chain's index: Cjk-Regular.ttc with
    // index 2 gives Cjk-Regular-2.otf. The bold file follows the same pattern.
    writeFile(folder / "res/Fonts/bundled/Cjk-Regular-2.otf", "subset");
    writeFile(folder / "res/Fonts/bundled/Cjk-Bold-2.otf", "subset");
    writeChain(folder / "system/Cjk-Regular.ttc", folder / "system/Cjk-Bold.ttc");
    rt::Runtime runtime{settings};
    rt::FontRef font = rt::fonts::load("Fonts/Chain");
    ASSERT_TRUE(font);
    ASSERT_EQ(font->faces.size(), 2U);
    EXPECT_EQ(font->faces[0].file, folder / "res/Fonts/bundled/Cjk-Regular-2.otf");
    EXPECT_EQ(font->faces[0].index, 0) << "a bundled copy holds the one face";
    EXPECT_EQ(font->faces[0].boldFile, folder / "res/Fonts/bundled/Cjk-Bold-2.otf");
}

TEST_F(FontChainSystemFace, IsLeftOutWhenNeitherExists)
{
    // The stem matches but the suffix is 0 and the chain asks for index 2, so this copy must not
    // be taken.
    writeFile(folder / "res/Fonts/bundled/Cjk-Regular-0.otf", "another face of the collection");
    writeChain(folder / "system/Cjk-Regular.ttc", folder / "system/Cjk-Bold.ttc");
    rt::Runtime runtime{settings};
    // Capturing starts after the runtime is up, so only lines written from here on count.
    rt::LogCapture log;
    rt::FontRef font = rt::fonts::load("Fonts/Chain");
    ASSERT_TRUE(font);
    ASSERT_EQ(font->faces.size(), 1U);
    EXPECT_EQ(font->faces[0].file, folder / "res/Fonts/Local.ttf");
    EXPECT_TRUE(log.lines().empty()) << "a missing system face is normal, not a fault";
}
