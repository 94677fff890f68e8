/*
 * Drives the language panel by touch and checks its rows, the stored choice, the reloaded texts,
 * the announcement and the click sound. The fixture puts a copy of the app's panel template on a
 * canvas, gives the effects player a known clip and records who sends each change message.
 * `choose` scrolls to a row and taps it; the tests then read the static language manager, the
 * stored settings, the log and the recorded senders. The list makes its rows at run time, so
 * nothing can be looked up or tapped until a few frames have passed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_controller.h"
#include "bootstrap/initialize_corvane.h"
#include "configured_app.h"
#include "core/messages.h"
#include "panels/create_language_scroll_list.h"
#include "panels/language_modal_panel_manager.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_player.h"
#include "runtime/input/input.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/object.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/register_types.h"
#include "runtime/resources/resources.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/scroll_view.h"
#include "runtime/ui/text_label.h"

namespace {

using L = LanguageCode;

// The language panel opened on its own on a canvas, as the credits panel
// shows it, with the effects player that its click goes to.
class LanguagePanelTest : public ConfiguredApp {
protected:
    void SetUp() override
    {
        ConfiguredApp::SetUp();
        effects = audioController->effectsPlayer.get();
        click = rt::AudioClip::load("Audio/Effects/click");
        ASSERT_TRUE(click);
        // The fixture keeps the same clip object as the controller, which lets `clicked` compare
        // by identity.
        audioController->effectButtonClick = click;

        // The senders are kept as bare pointers for comparison with the list or the manager; the
        // tests don't look inside them.
        runtime().messages().addListener(Messages::LanguageHasBeenChanged,
                                         [this](const rt::Message& m) { senders.push_back(m.sender.get()); });

        rt::Object& canvas = runtime().createObject("Canvas");
        canvas.addComponent<rt::RectTransform>();
        canvas.addComponent<rt::Canvas>();
        // The template stays with the resources. The test works on a copy under the canvas, so
        // hiding or changing the panel leaves the template as it was.
        const rt::Object* panelTemplate = runtime().resources().loadTemplate("Prefabs/Canvas/LanguagePanel");
        ASSERT_NE(panelTemplate, nullptr);
        panel = runtime().instantiate(*panelTemplate, &canvas);
        ASSERT_NE(panel, nullptr);
        for (int i = 0; i < 3; ++i) runtime().step();  // the rows are made, then laid out
        list = panel->getComponentInChildren<CreateLanguageScrollList>();
        manager = panel->getComponent<LanguageModalPanelManager>();
        ASSERT_NE(list, nullptr);
        ASSERT_NE(manager, nullptr);
    }

    rt::Object& content() const { return list->contentPanel->object(); }
    // A row carries its language code as its name, such as "es". The result is null when the list
    // has no such row.
    rt::Object* row(L code) const { return content().findChild(LanguageCodeName(code)); }

    // Touches the middle of the element as it was last laid out, so the element needs a
    // `RectTransform` and must be inside the visible part of the list. Press and release share one
    // point, which keeps the scroll view from taking the touch for a drag.
    void tap(const rt::Object& element)
    {
        const rt::Vec2 at = element.getComponent<rt::RectTransform>()->screenRect().center();
        runtime().input().queue(rt::InputEvent::touchDown(0, at));
        runtime().step();
        runtime().input().queue(rt::InputEvent::touchUp(0, at));
        runtime().step();
    }
    // Scrolls the list until the row is inside it (the lower rows start below its edge), then taps it.
    void choose(L code)
    {
        rt::ScrollView* scroll = list->object().getComponent<rt::ScrollView>();
        const rt::Object* r = row(code);
        ASSERT_NE(r, nullptr) << LanguageCodeName(code);
        const float index = float(r->childIndex());
        // Position 1 is the top of the list and 0 the bottom. With fifteen rows the first gives 1
        // - 0/14 = 1, the eighth 1 - 7/14 = 0.5 and the last 1 - 14/14 = 0. The list needs at
        // least two rows, or the division is by zero.
        scroll->setNormalizedPosition(1 - index / float(content().childCount() - 1));
        // The row gets its new place on the screen in this frame; without it `tap` would aim at
        // the place before the scroll.
        runtime().step();
        tap(*r);
    }
    // Asks for the clip as well, since the player could be busy with another sound.
    bool clicked() const { return effects->isPlaying() && effects->clip() == click; }
    // Counts lines that equal the text as a whole, so a longer line that merely contains it is
    // left out.
    int logCount(const std::string& text) const
    {
        int n = 0;
        for (const auto& line : log.lines()) n += line.text == text;
        return n;
    }

    rt::AudioPlayer* effects = nullptr;
    std::shared_ptr<rt::AudioClip> click;
    rt::Object* panel = nullptr;
    CreateLanguageScrollList* list = nullptr;
    LanguageModalPanelManager* manager = nullptr;
    std::vector<const rt::Entity*> senders;
};

TEST_F(LanguagePanelTest, ListsEverySupportedLanguageInOrderByItsOwnNameAndMarksTheActiveOne)
{
    struct Row {
        L code;
        const char* name;
    };
    // Compared by position, so the order matters as much as the names. A new language belongs here
    // at its place in the chooser.
    const std::vector<Row> expected = {
        {L::ca, "Català"},
        {L::en, "English"},
        {L::da, "Dansk"},
        {L::es, "Español"},
        {L::fr, "Français"},
        {L::pt, "Português"},
        {L::it, "Italiano"},
        {L::de, "Deutsch"},
        {L::nl, "Nederlands"},
        {L::fi, "Suomi"},
        {L::no, "Norsk"},
        {L::ru,
         "\xD1\x80\xD1\x83\xCC\x81\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9 "
         "\xD1\x8F\xD0\xB7\xD1\x8B\xCC\x81\xD0\xBA"},  // "ру́сский язы́к", U+0301 after у and ы
        {L::sv, "Svenska"},
        {L::eu, "Euskera"},
        {L::zh, "\xE4\xB8\xAD\xE6\x96\x87"},
    };
    // Has to stop the test on failure, because the loop below uses the row number as an index into
    // `expected`.
    ASSERT_EQ(content().childCount(), int(expected.size()));
    // The marker check in the loop rests on English being the active language.
    ASSERT_EQ(L::en, LanguageManager::GetCurrentLanguage());
    for (int i = 0; i < content().childCount(); ++i) {
        const rt::Object& r = *content().child(i);
        const Row& want = expected[std::size_t(i)];
        EXPECT_EQ(r.name(), LanguageCodeName(want.code)) << "row " << i;
        EXPECT_TRUE(r.activeInHierarchy()) << r.name();
        const rt::TextLabel* label = r.getComponentInChildren<rt::TextLabel>();
        ASSERT_NE(label, nullptr) << r.name();
        EXPECT_EQ(label->text(), want.name) << r.name();
        // Checked on each row, so the test fails when a second row is marked just as when English
        // is not.
        EXPECT_EQ(r.findChild("Current")->activeSelf(), want.code == L::en) << r.name();
    }
    // The template row lies in the window, outside the content, and is switched off. This keeps it
    // out of the count above.
    EXPECT_FALSE(panel->findChild("Window/RowTemplate")->activeSelf()) << "the template row is not a language";
    EXPECT_EQ(list->object().getComponent<rt::ScrollView>()->normalizedPosition(), 1.f) << "the list opens at its top";
    // A range above 0 means that the rows are taller than the visible part, so the list can really
    // be scrolled.
    EXPECT_GT(list->object().getComponent<rt::ScrollView>()->scrollRange(), 0.f)
        << "fifteen rows a finger can take do not fit";
}

TEST_F(LanguagePanelTest, ChoosingALanguageStoresItReloadsTheTextsAndAnnouncesTheChangeOnce)
{
    struct Case {
        L code;
        // Null where the test doesn't fix the wording; such a language must still answer with some
        // text.
        const char* earthWorld;  // the main file's Worlds/earth text in that language
    };
    // English is the active language: choosing it again still stores, reloads and announces.
    for (const Case& c : {Case{L::es, "El interior de la Tierra"}, Case{L::zh, nullptr}, Case{L::ru, nullptr},
                          Case{L::en, "Inside the Earth"}}) {
        senders.clear();
        runtime().storedSettings().setString("language", "fi");  // so that the store must be written again
        // The log is not cleared between the cases, so the reload is measured as a difference from
        // this count.
        const int loadsBefore = logCount("Language loaded " + std::string(LanguageCodeName(c.code)));
        // The click of the case before could still be sounding, and `clicked` would then be true
        // without a new one.
        effects->stop();
        choose(c.code);
        const std::string name(LanguageCodeName(c.code));
        EXPECT_EQ(LanguageManager::GetCurrentLanguage(), c.code) << name;
        EXPECT_EQ(runtime().storedSettings().getString("language"), name);
        // Each source logs one line as it loads, so three sources make exactly three more lines.
        // Six would mean that the texts were loaded twice.
        EXPECT_EQ(logCount("Language loaded " + name), loadsBefore + 3)
            << "main, games and credits reloaded in " << name;
        const std::string earth = LanguageManager::GetText(LanguageManager::XmlSource::main, "Worlds", "earth");
        if (c.earthWorld) {
            EXPECT_EQ(earth, c.earthWorld) << name;
        }
        EXPECT_FALSE(earth.empty()) << name;
        ASSERT_EQ(senders.size(), 1u) << "one announcement (one reload of the home) for " << name;
        // A choice is announced by the list component; the closing test below expects the manager
        // as sender instead.
        EXPECT_EQ(senders[0], list) << name;
        EXPECT_TRUE(clicked()) << name;
    }
}

TEST_F(LanguagePanelTest, WithEffectsOffAChoiceChangesTheLanguageWithoutTheClick)
{
    // Turning the effects off must silence the sound and nothing else: the language still changes
    // and is still announced once.
    AudioManager::areEffectsEnabled = false;
    choose(L::de);
    EXPECT_EQ(LanguageManager::GetCurrentLanguage(), L::de);
    EXPECT_EQ(senders.size(), 1u);
    EXPECT_FALSE(effects->isPlaying());
}

TEST_F(LanguagePanelTest, ClosingLeavesTheLanguageAndClosingWithTheChangeAnnouncesIt)
{
    // Fetched before the panel closes and used after it. Closing hides the objects and does not
    // destroy them, so the pointer stays good.
    rt::Object* backdrop = manager->modalPanel.get();
    ASSERT_NE(backdrop, nullptr);
    tap(*panel->findChild("Window/LanguageCloseButton"));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(senders.empty()) << "a close without a choice reloads nothing";
    EXPECT_EQ(LanguageManager::GetCurrentLanguage(), L::en);

    panel->setActive(true);
    runtime().step();
    // Called directly, as the close that carries a change. It hides panel and backdrop and sends
    // the message itself, which makes the manager the sender.
    manager->LanguageHasBeenChanged();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(backdrop->activeSelf());
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], manager);

    // No step follows, so the backdrop must come back in the same call that shows the panel.
    panel->setActive(true);
    EXPECT_TRUE(backdrop->activeSelf()) << "the panel shown again has its backdrop";
}

TEST_F(LanguagePanelTest, TheCreditsHoldOneHiddenLanguagePanel)
{
    const rt::Object* credits = runtime().resources().loadTemplate("Prefabs/Canvas/Credits");
    ASSERT_NE(credits, nullptr);
    rt::Object* copy = runtime().instantiate(*credits);
    ASSERT_NE(copy, nullptr);
    runtime().step();
    int panels = 0;
    // The argument `true` takes in inactive objects. The panel is expected to be hidden, so a
    // search among active objects would pass it by.
    for (const auto* m : copy->getComponentsInChildren<LanguageModalPanelManager>(true)) {
        ++panels;
        EXPECT_EQ(m->object().name(), "LanguagePanel");
        EXPECT_FALSE(m->object().activeSelf()) << "hidden until the language button shows it";
    }
    // The checks in the loop don't run at all when nothing is found, so the count is what catches
    // an absent panel.
    EXPECT_EQ(panels, 1);
}

}  // namespace
