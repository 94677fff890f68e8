// The crafts sheet (ManualitatsLayout): how it reads a record's texts into
// headings and steps, its pictures and safety cues, and how it opens and
// closes in a live world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "core/messages.h"
#include "live_world.h"
#include "localisation/safety_cues.h"
#include "navigation/manualitats_layout.h"
#include "navigation/world_scene_controller.h"
#include "runtime/input/input.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/register_types.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/scroll_view.h"
#include "runtime/ui/text_label.h"
#include "runtime/ui/ui_image.h"
#include "runtime/ui/vertical_layout_group.h"

namespace {

// Waits are written as seconds times this number plus a few spare frames: 60 + 5 = 65 frames cover
// the one-second fade of a closing sheet.
constexpr int kFramesPerSecond = 60;

// --- Parsing the cues of a record --------------------------------------------------------------------------------

TEST(SafetyCuesParsing, ReadsEachLineAndLeavesOutWhatIsWrittenWrongly)
{
    // `warnings` holds one fragment for each warning expected, so its size is also the exact
    // number of warnings.
    struct Case {
        const char* text;
        SafetyCuesByLine expected;
        std::vector<const char*> warnings;  // fragments, one line each
    };
    using enum SafetyCue;
    // An entry is a line id, a colon and cue names; semicolons separate entries, and spaces around
    // the parts do not count. Entries for one line are merged without repeats in order of first
    // appearance, so "hot, hot" and then "adult, hot" give Hot, GrownUpHelps. An unknown cue is
    // dropped alone, and a line left with no cue gets a second warning and no entry. Ids without a
    // step number, with a leading zero, with step 0 or of a heading are refused, and later entries
    // are still read.
    const Case cases[] = {
        {"", {}, {}},
        {"cont1_2: adult, hot", {{"cont1_2", {GrownUpHelps, Hot}}}, {}},
        {" cont1_1 :sharp ;cont2_3: small-parts,mess ; ",
         {{"cont1_1", {Sharp}}, {"cont2_3", {SmallParts, WaterMess}}},
         {}},
        {"cont1_1: hot, hot; cont1_1: adult, hot", {{"cont1_1", {Hot, GrownUpHelps}}}, {}},
        {"cont1_1: glue, hot", {{"cont1_1", {Hot}}}, {"unknown safety cue \"glue\""}},
        {"cont1_1: glue", {}, {"unknown safety cue \"glue\"", "names no known cue"}},
        {"cont1_1 adult", {}, {"\"cont1_1 adult\" is not"}},
        {"cont9: hot; cont1_2: hot", {{"cont1_2", {Hot}}}, {"\"cont9: hot\" is not"}},
        {"cont01_1: hot", {}, {"\"cont01_1: hot\" is not"}},
        {"subtitol_1: hot", {}, {"\"subtitol_1: hot\" is not"}},
        {"cont1_0: hot", {}, {"\"cont1_0: hot\" is not"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case keeps the warnings of earlier cases out of the count.
        rt::LogCapture log;
        EXPECT_EQ(ParseSafetyCues(c.text, "Experiment_x"), c.expected);
        int warned = 0;
        for (const rt::LogCapture::Line& line : log.lines())
            if (line.level == rt::LogLevel::Warning) {
                ++warned;
                // Each warning has to name the record, as otherwise an author could not tell which
                // of many records to correct.
                EXPECT_NE(line.text.find("Experiment_x"), std::string::npos) << line.text;
            }
        EXPECT_EQ(warned, int(c.warnings.size()));
        for (const char* fragment : c.warnings) EXPECT_TRUE(log.contains(rt::LogLevel::Warning, fragment)) << fragment;
    }
}

TEST(SafetyCuesParsing, EveryCueHasItsIconAndLabel)
{
    // The tokens are listed by hand, so a new cue is covered only once its token is added here.
    for (const char* token : {"adult", "hot", "sharp", "small-parts", "mess"}) {
        rt::Result<SafetyCue> cue = SafetyCueFromToken(token);
        // Stops the test before the result is dereferenced, as a failed lookup holds no cue.
        ASSERT_TRUE(cue) << token;
        EXPECT_TRUE(SafetyCuePicture(*cue).starts_with("Images/ui/cue_")) << token;
        EXPECT_FALSE(SafetyCueTextId(*cue).empty()) << token;
    }
}

// --- Building a sheet from a small record --------------------------------------------------------------------------

// A sheet made in code, 800 units wide, on the fixture's texts: "tiny" (two sections, cues) and "gaps".
class CraftsSheetBuilding : public AppTest {
protected:
    // Points the base fixture at a small content folder, so these tests do not depend on the
    // wording of the app's real sheets.
    CraftsSheetBuilding() : AppTest(ORBILO_TEST_FIXTURES "/app/crafts") {}

    void SetUp() override
    {
        AppTest::SetUp();
        ConfigureOrbilo();
        // The tests compare English words, so the language is fixed before the texts are loaded.
        runtime().storedSettings().setString("language", "en");
        LanguageManager::LoadXml(LanguageManager::XmlSource::main, false);
        PinsManager::LoadPins();
        ASSERT_TRUE(PinsManager::IsDataLoaded());
    }

    // The sheet of a world whose crafts record is `recordId`; `rich` picks the kind of labels.
    ManualitatsLayout& makeSheet(const std::string& recordId, bool rich, float width = 800)
    {
        // The sheet finds its record through the current world, so a world is made for it. A
        // repeated call with the same record adds the same name again; whichever of the two the
        // lookup returns, it leads to the same record.
        WorldsManager::AddNewWorld(WorldType::World, "w_" + recordId, "", "", recordId, "", 1920, 0, false);
        WorldsManager::SetCurrentWorld(WorldsManager::GetWorldByName("w_" + recordId));
        rt::Object& root = runtime().createObject("Sheet");
        root.addComponent<rt::RectTransform>().setSizeDelta({1000, 800});
        root.addComponent<rt::Canvas>();
        rt::Object& panel = root.createChild("Layout");
        panel.addComponent<rt::RectTransform>();
        rt::Object& content = panel.createChild("Content");
        // `width` sets the column in which the text and the cue chips wrap; a narrow one forces
        // extra rows.
        content.addComponent<rt::RectTransform>().setSizeDelta({width, 100});
        content.addComponent<rt::VerticalLayoutGroup>().fitHeight = true;
        rt::Object& pictures = panel.createChild("Pictures");
        for (const char* name : {"Slot1", "Slot2", "Slot3"}) {
            rt::Object& slot = pictures.createChild(name);
            slot.addComponent<rt::RectTransform>();
            // Slot2 is left without an image so that a test can see the error for it. The others
            // start with a picture of their own, which shows whether a missing file leaves it in
            // place.
            if (std::string(name) != "Slot2") slot.addComponent<rt::UiImage>().setPicture("Images/ui/own");
        }
        rt::Object& templates = root.createChild("Templates");
        // The templates' parent is inactive, so they do not show themselves. The copies go under
        // `content` and have to be active there.
        templates.setActive(false);
        const auto labelled = [&](const char* name) -> rt::Object& {
            rt::Object& item = templates.createChild(name);
            auto& rect = item.addComponent<rt::RectTransform>();
            // Anchored to both sides of the parent's top edge with a width delta of 0, an item is
            // as wide as its column. The height of 10 is only a start, which the sheet has to
            // replace with that of the text.
            rect.setAnchors({0, 1}, {1, 1});
            rect.setPivot({0.5f, 1});
            rect.setSizeDelta({0, 10});
            if (rich)
                item.addComponent<rt::RichTextLabel>();
            else
                item.addComponent<rt::TextLabel>();
            return item;
        };
        rt::Object& heading = labelled("Heading");
        rt::Object& line = labelled("Line");
        // The order of the children matters: the tests read the icon as child 0 and the label as
        // child 1.
        rt::Object& cue = templates.createChild("Cue");
        cue.addComponent<rt::RectTransform>();
        cue.createChild("Icon").addComponent<rt::UiImage>();
        rt::Object& cueLabel = cue.createChild("Label");
        cueLabel.addComponent<rt::RectTransform>();
        cueLabel.addComponent<rt::RichTextLabel>();
        rt::Object& titleObject = panel.createChild("Title");

        // The component is added before its fields are set, so the sheet can be built only in the
        // step below. Setting a field after that step would come too late for the build.
        auto& sheet = root.addComponent<ManualitatsLayout>();
        sheet.contentText = &content;
        sheet.imagesContent = &pictures;
        sheet.subtitol = &heading;
        sheet.normalText = &line;
        sheet.cueTemplate = &cue;
        // Just one of the two title fields is set, matching the kind of label in the templates.
        if (rich)
            sheet.titleMeshPro = &titleObject.addComponent<rt::RichTextLabel>();
        else
            sheet.title = &titleObject.addComponent<rt::TextLabel>();
        runtime().step();
        return sheet;
    }

    // Asking for TextLabel finds both kinds, as RichTextLabel derives from it.
    static std::vector<std::string> texts(const ManualitatsLayout& sheet)
    {
        std::vector<std::string> out;
        for (const rt::Ref<rt::Object>& item : sheet.listText)
            out.push_back(item->getComponent<rt::TextLabel>()->text());
        return out;
    }
};

TEST_F(CraftsSheetBuilding, HeadingsAndStepsComeInOrderOnEitherKindOfLabel)
{
    for (bool rich : {true, false}) {
        SCOPED_TRACE(rich ? "rich labels" : "plain labels");
        ManualitatsLayout& sheet = makeSheet("Experiment_tiny", rich);
        // Headings are shown as written and steps get "- " in front. The items form one flat list,
        // so the headings are items 0 and 3 and the steps 1, 2 and 4; later tests use these
        // indexes.
        const std::vector<std::string> expected{"You need", "- Clay", "- A knife", "Do it",
                                                std::string("- Cut the clay in two. This line is long enough to wrap "
                                                            "over two lines or more in a narrow column of the sheet.")};
        EXPECT_EQ(texts(sheet), expected);
        const rt::Object& content = *sheet.contentText;
        ASSERT_EQ(content.childCount(), int(expected.size()));
        for (int i = 0; i < content.childCount(); ++i) {
            // The list and the children of the content have to agree item by item, as the layout
            // group places children in their order while the tests read the list.
            EXPECT_EQ(content.child(i), sheet.listText[size_t(i)].get()) << "item " << i;
            EXPECT_TRUE(content.child(i)->activeSelf()) << "item " << i;
            EXPECT_EQ(content.child(i)->getComponent<rt::RichTextLabel>() != nullptr, rich) << "item " << i;
        }
        const rt::TextLabel* title = rich ? sheet.titleMeshPro.get() : sheet.title.get();
        EXPECT_EQ(title->text(), "Tiny sheet");
        // Removes this sheet before the next round builds its own with the other kind of label.
        runtime().destroy(sheet.object());
        runtime().step();
    }
}

// Reading goes up from 1 and stops at the first number without a text, for sections and for steps
// alike, so what stands after a gap does not reach the sheet.
TEST_F(CraftsSheetBuilding, TheFirstMissingNumberEndsSectionsAndSteps)
{
    ManualitatsLayout& sheet = makeSheet("Experiment_gaps", true);
    EXPECT_EQ(texts(sheet), (std::vector<std::string>{"Start", "- one"}));
}

TEST_F(CraftsSheetBuilding, EachItemIsAsTallAsItsWrappedTextAndTheItemsDoNotOverlap)
{
    ManualitatsLayout& sheet = makeSheet("Experiment_tiny", true);
    // Sizes and positions are worked out by the layout, so it is run here before they are read.
    sheet.object().getComponent<rt::Canvas>()->layout();
    const auto height = [&](int i) { return sheet.listText[size_t(i)]->getComponent<rt::RectTransform>()->size().y; };
    // Items 2 and 4 both carry two cue chips, so comparing them shows the effect of the wrapped
    // text and not merely that of having chips.
    EXPECT_GT(height(4), height(2) + 20) << "the long step wraps, and its item grows with it";
    // Rows are anchored and pivoted at their top: anchoredPosition.y is where the top sits.
    const auto top = [&](int i) {
        // y grows upward, so lower rows have smaller values. If one row's top is at 0 and it is 30
        // high, the next top has to be at -30 or below; 0.01 allows for rounding.
        return sheet.listText[size_t(i)]->getComponent<rt::RectTransform>()->anchoredPosition().y;
    };
    for (int i = 1; i < int(sheet.listText.size()); ++i) {
        // The template is only 10 high, so a row above 20 shows that its height was set from the
        // text.
        EXPECT_GT(height(i), 20.0f) << "item " << i;
        EXPECT_LE(top(i), top(i - 1) - height(i - 1) + 0.01f) << "item " << i << " overlaps the one above";
    }
}

TEST_F(CraftsSheetBuilding, StepsWithCuesShowAChipForEachAndOthersNone)
{
    ManualitatsLayout& sheet = makeSheet("Experiment_tiny", true);
    struct Expected {
        // Index into `listText`, where headings count too: item 4 is the first step of the second
        // section.
        int item;
        std::vector<std::pair<std::string, std::string>> chips;  // icon, label
    };
    const Expected expected[] = {
        {1, {}},
        {2, {{"Images/ui/cue_adult", "A grown-up helps"}, {"Images/ui/cue_hot", "Hot"}}},
        {4, {{"Images/ui/cue_sharp", "Sharp"}, {"Images/ui/cue_mess", "Wet and messy"}}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE("item " + std::to_string(e.item));
        const rt::Object& line = *sheet.listText[size_t(e.item)];
        // Chips are direct children of the step's item and its only ones, so the child count is
        // the number of cues.
        ASSERT_EQ(line.childCount(), int(e.chips.size()));
        // The right edge of the chip before. In the wide sheet the chips of a step share one row,
        // so each has to start at or after it.
        float nextFreeX = 0;
        for (int c = 0; c < line.childCount(); ++c) {
            const rt::Object& chip = *line.child(c);
            EXPECT_TRUE(chip.activeInHierarchy());
            EXPECT_EQ(chip.child(0)->getComponent<rt::UiImage>()->picturePath(), e.chips[size_t(c)].first);
            EXPECT_EQ(chip.child(1)->getComponent<rt::TextLabel>()->text(), e.chips[size_t(c)].second);
            const auto* rect = chip.getComponent<rt::RectTransform>();
            EXPECT_GE(rect->anchoredPosition().x, nextFreeX) << "chip " << c << " overlaps the one before";
            nextFreeX = rect->anchoredPosition().x + rect->sizeDelta().x;
        }
    }
    // Items 1 and 2 are both short steps, so the difference in their heights is the room kept for
    // the chips.
    const float plainLine = sheet.listText[1]->getComponent<rt::RectTransform>()->size().y;
    const float cuedLine = sheet.listText[2]->getComponent<rt::RectTransform>()->size().y;
    EXPECT_GE(cuedLine, plainLine + 60) << "a step with cues keeps room for them under its text";

    ManualitatsLayout& plain = makeSheet("Experiment_gaps", true);
    for (const rt::Ref<rt::Object>& item : plain.listText) EXPECT_EQ(item->childCount(), 0) << "a record without cues";
}

// Uses a column of 420 units, in which the two chips of item 2 cannot stand side by side as they
// do at 800.
TEST_F(CraftsSheetBuilding, ChipsThatDoNotFitBesideEachOtherTakeANewRow)
{
    ManualitatsLayout& sheet = makeSheet("Experiment_tiny", true, 420);
    const rt::Object& line = *sheet.listText[2];  // a grown-up helps, hot
    ASSERT_EQ(line.childCount(), 2);
    const auto* first = line.child(0)->getComponent<rt::RectTransform>();
    const auto* second = line.child(1)->getComponent<rt::RectTransform>();
    // These two checks guard the test itself. The widths together have to lie between 420 and 800;
    // with other label texts or fonts the chips might fit in both sheets or in neither, and the
    // checks after them would prove nothing about wrapping.
    ASSERT_LE(first->sizeDelta().x + second->sizeDelta().x, 800) << "they fit side by side in the wide sheet";
    ASSERT_GT(first->sizeDelta().x + second->sizeDelta().x, 420) << "but not in this one";
    EXPECT_FLOAT_EQ(second->anchoredPosition().x, 0) << "the second chip starts the next row";
    // The second chip's y plus its height is taken as its top edge, and the first chip has to sit
    // at or above it.
    EXPECT_GE(first->anchoredPosition().y, second->anchoredPosition().y + second->sizeDelta().y)
        << "the first row is above the second";
    // A second sheet of the same width gives the height of a step without cues. The first sheet is
    // not destroyed, so `line` stays valid.
    const float textOnly =
        makeSheet("Experiment_tiny", true, 420).listText[1]->getComponent<rt::RectTransform>()->size().y;
    // Two rows of chips need at least 2 * 64 = 128 units more than the text alone.
    EXPECT_GE(line.getComponent<rt::RectTransform>()->size().y, textOnly + 2 * 64) << "the line has room for both rows";
}

TEST_F(CraftsSheetBuilding, ASlotWithoutAnImageIsReportedAndTheOthersAreFilled)
{
    ManualitatsLayout& sheet = makeSheet("Experiment_tiny", true);
    const rt::Object& pictures = *sheet.imagesContent;
    // Slots are counted from 0 and pictures from 1, so child 0 shows tiny_1 and child 2 shows
    // tiny_3. The slot without an image does not shift the numbers after it.
    EXPECT_EQ(pictures.child(0)->getComponent<rt::UiImage>()->picturePath(), "Images/experiments/tiny_1");
    EXPECT_EQ(pictures.child(2)->getComponent<rt::UiImage>()->picturePath(), "Images/experiments/tiny_3");
    EXPECT_TRUE(
        log.contains(rt::LogLevel::Error, "Trying to get manualitats image with name: Images/experiments/tiny_2"));
    // Shows that the error is tied to the slot at fault and is not logged for the ones that were
    // filled.
    EXPECT_FALSE(log.contains("image with name: Images/experiments/tiny_1"));

    // A sheet whose pictures are missing keeps the slots' own pictures.
    ManualitatsLayout& gaps = makeSheet("Experiment_gaps", true);
    EXPECT_EQ(gaps.imagesContent->child(0)->getComponent<rt::UiImage>()->picturePath(), "Images/ui/own");
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "image with name: Images/experiments/gaps_1"));
}

// --- The sheet in a live world ----------------------------------------------------------------------------------

class CraftsSheetInWorld : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Components in a scene are made by their type name, so both sets of types are registered
        // before the world opens.
        rt::registerRuntimeTypes();
        registerAppTypes();
        ASSERT_NE(openLiveWorld(runtime(), "volcanos", "volcanos", "WorldView"), nullptr);
        controller = WorldSceneController::Instance();
        ASSERT_NE(controller, nullptr);
        // Counts each announcement of a closed pop-up, so the tests can tell one close from none
        // or from a repeated one.
        runtime().messages().addListener(Messages::PopUpClosed, [this](const rt::Message&) { ++closed; });
    }

    // Opens the sheet through the controller, as the button does, and steps once so that it is
    // built before a test reads it. Returns null if the controller holds no sheet afterwards.
    ManualitatsLayout* open()
    {
        controller->ShowManualitat();
        runtime().step();
        rt::Object* sheet = controller->manualitats.get();
        return sheet ? sheet->getComponent<ManualitatsLayout>() : nullptr;
    }
    void steps(int frames)
    {
        for (int i = 0; i < frames; ++i) runtime().step();
    }

    WorldSceneController* controller = nullptr;
    // Pop-up closed messages received since the set-up; the tests expect one for each finished
    // close.
    int closed = 0;
};

TEST_F(CraftsSheetInWorld, TheButtonOpensTheWorldsSheetAndTheBackKeyClosesIt)
{
    rt::Object* button = runtime().findObject("HeaderCanvas/Header/ManualitatsButton");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(controller->ManualitatsButton.get(), nullptr);
    // The controller's field has to refer to the very button in the header. A button found by path
    // but not wired would look right and do nothing.
    ASSERT_EQ(controller->ManualitatsButton.get(), button->getComponent<rt::Button>());
    button->getComponent<rt::Button>()->onClick.invoke();
    runtime().step();
    ASSERT_NE(controller->manualitats.get(), nullptr);
    EXPECT_EQ(AppManager::globalState, GlobalState::PopUpOpen);
    // Touch is off while the sheet is open, so the world behind it does not react; it has to come
    // back after the close.
    EXPECT_FALSE(AppManager::touchEnabled);
    auto* sheet = controller->manualitats->getComponent<ManualitatsLayout>();
    EXPECT_EQ(sheet->titleMeshPro->text(), "A fizzy volcano");
    EXPECT_FALSE(sheet->listText.empty());

    runtime().input().queue(rt::InputEvent::backDown());
    runtime().step();
    // The release is queued but not yet stepped when the log is checked, so it is the press of the
    // key that starts the close.
    runtime().input().queue(rt::InputEvent::backUp());
    EXPECT_TRUE(log.contains("close button popup Modal pressed"));
    steps(kFramesPerSecond + 5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(AppManager::globalState, GlobalState::None);
    EXPECT_TRUE(AppManager::touchEnabled);
    // The sheet is hidden once it has faded, but its object still exists at this point; it is
    // destroyed about a second later.
    EXPECT_FALSE(controller->manualitats->activeSelf());
    EXPECT_TRUE(controller->headerButtons->activeSelf()) << "the back key closed the sheet, not the world";
}

// Every world's header has the crafts button, wired to its controller, and it opens the world's own sheet.
struct WorldScene {
    // The world's name and the scene's name are separate, as they differ for water, whose scene is
    // watercycle.
    const char* world;
    const char* scene;
    const char* title;  // of its sheet, in English
};

class CraftsButton : public AppTest, public ::testing::WithParamInterface<WorldScene> {};

// Runs once for each world listed below. The title identifies the sheet, so a button that opened
// another world's sheet would fail here.
TEST_P(CraftsButton, InTheHeaderOpensTheWorldsOwnSheet)
{
    rt::registerRuntimeTypes();
    registerAppTypes();
    ASSERT_NE(openLiveWorld(runtime(), GetParam().world, GetParam().scene, "WorldView"), nullptr);
    WorldSceneController* controller = WorldSceneController::Instance();
    ASSERT_NE(controller, nullptr);
    rt::Button* button = controller->ManualitatsButton.get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->object().name(), "ManualitatsButton");
    // The button has to be a child of the header buttons, so that it is shown and hidden together
    // with them.
    EXPECT_EQ(button->object().parent(), controller->headerButtons.get());
    button->onClick.invoke();
    runtime().step();
    const rt::Object* sheet = controller->manualitats.get();
    ASSERT_NE(sheet, nullptr);
    const auto* layout = sheet->getComponent<ManualitatsLayout>();
    EXPECT_EQ(layout->titleMeshPro->text(), GetParam().title);
    // Guards against a sheet that has its title but few or no lines.
    EXPECT_GE(layout->listText.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Worlds, CraftsButton,
                         ::testing::Values(WorldScene{"earth", "earth", "A play-dough planet"},
                                           WorldScene{"earthquake", "earthquake", "A jelly earthquake"},
                                           WorldScene{"energy", "energy", "Warmed by the Sun"},
                                           WorldScene{"plants", "plants", "A bean in a jar"},
                                           WorldScene{"volcanos", "volcanos", "A fizzy volcano"},
                                           WorldScene{"water", "watercycle", "A cloud in a glass"}),
                         [](const ::testing::TestParamInfo<WorldScene>& info) {
                             // Ends each test's name with the world instead of a number.
                             // GoogleTest requires such names to be unique and free of spaces and
                             // punctuation.
                             return std::string(info.param.world);
                         });

TEST_F(CraftsSheetInWorld, EveryOpeningIsAFreshSheetScrolledToTheTop)
{
    ManualitatsLayout* first = open();
    ASSERT_NE(first, nullptr);
    // Copied now, because `first` points to an object that is gone by the time of the comparison.
    const size_t items = first->listText.size();
    // Position 0 is the bottom and 1 the top, so the new sheet's 1 cannot be a value carried over
    // from this one.
    first->scrollRect->setNormalizedPosition(0);
    first->CloseMe();
    steps(kFramesPerSecond * 2 + 5);  // the fade, then the destruction a second later
    // The controller's reference turns null when the object is destroyed, and the next opening
    // then builds a new sheet.
    EXPECT_EQ(controller->manualitats.get(), nullptr) << "the sheet destroys itself after closing";

    ManualitatsLayout* second = open();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->listText.size(), items) << "built again";
    EXPECT_FLOAT_EQ(second->scrollRect->normalizedPosition(), 1);
    EXPECT_FALSE(second->closing);

    // Shown again without a close (hidden with the modal canvas, say), it still starts at the top.
    second->object().getComponent<rt::Canvas>()->layout();  // the content takes its height, as when drawn
    // Without a scroll range the position could not move, and the check for the top would pass for
    // no reason.
    ASSERT_GT(second->scrollRect->scrollRange(), 0) << "the volcano sheet is longer than its column";
    second->scrollRect->setNormalizedPosition(0);
    ASSERT_FLOAT_EQ(second->scrollRect->normalizedPosition(), 0);
    // Hides the sheet without CloseMe, so it is not marked as closing and the controller shows the
    // same object again.
    second->object().setActive(false);
    controller->ShowManualitat();
    EXPECT_EQ(controller->manualitats.get(), &second->object()) << "an open sheet is reused";
    // Read without a step in between, so the scroll has to be reset during ShowManualitat itself.
    EXPECT_FLOAT_EQ(second->scrollRect->normalizedPosition(), 1);
}

// Covers the second between the end of the fade and the destruction, when the old sheet still
// exists while a new one opens. The late destruction must not clear the controller's reference,
// switch touch back on or announce another close.
TEST_F(CraftsSheetInWorld, ReopeningJustAfterACloseLeavesTheNewSheetAlone)
{
    ManualitatsLayout* first = open();
    ASSERT_NE(first, nullptr);
    // A Ref turns null when its object is destroyed, so it can be tested later; a plain pointer
    // could not.
    const rt::Ref<rt::Object> old(&first->object());
    first->CloseMe();
    steps(kFramesPerSecond + 5);  // faded out; destruction due in under a second
    ASSERT_EQ(closed, 1);
    // Makes sure that the old sheet is still there, as otherwise the test would not reach the
    // overlap it is about.
    ASSERT_NE(old.get(), nullptr);

    ManualitatsLayout* second = open();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(&second->object(), old.get()) << "a sheet on its way out is not opened again";
    // Since the close, 65 + 1 + 60 = 126 frames have now passed, just over the two seconds after
    // which the old sheet is gone.
    steps(kFramesPerSecond);  // the old sheet's destruction falls here
    EXPECT_EQ(old.get(), nullptr);
    ASSERT_EQ(controller->manualitats.get(), &second->object());
    EXPECT_TRUE(second->object().activeInHierarchy());
    EXPECT_EQ(AppManager::globalState, GlobalState::PopUpOpen);
    EXPECT_FALSE(AppManager::touchEnabled);
    // Still 1: the old sheet announced its close when it had faded, and its destruction adds
    // nothing.
    EXPECT_EQ(closed, 1);

    // The new sheet has to close as usual, with one more message and touch given back, which shows
    // that the old one left no state behind.
    second->CloseMe();
    steps(kFramesPerSecond + 5);
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(AppManager::touchEnabled);
}
}  // namespace
