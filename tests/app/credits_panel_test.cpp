/*
 * Tests the credits panel at two levels. Plain tests call the panel's static link builders (URL
 * escaping, contact mail, store page) with only the app settings configured. The fixture tests
 * load the home canvas, open the panel through the parental gate and drive its public button
 * methods, then read the result from object visibility, button pictures, the log, stored settings
 * and a count of language messages. Settings live in static members of AppPreferences, AppManager
 * and AudioManager, so a test sets most of them before it opens the panel. Steps of the runtime
 * separate opening, closing and checking.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/audio_controller.h"
#include "bootstrap/initialize_corvane.h"
#include "configured_app.h"
#include "core/app_manager.h"
#include "core/grown_up_choices.h"
#include "core/messages.h"
#include "localisation/load_text.h"
#include "panels/credits_modal_panel_manager.h"
#include "panels/modal_panel_home.h"
#include "runtime/audio/audio_player.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/object.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/register_types.h"
#include "runtime/rendering/text_rasterizer.h"
#include "runtime/resources/resources.h"
#include "runtime/ui/button.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text_label.h"
#include "runtime/ui/ui_image.h"

namespace {

// Pins the escaping rule byte by byte: letters, digits and -_.~*() pass through, and other bytes
// become % plus two lower-case hex digits. A space is %20, not the + of form encoding, so a
// literal + has to become %2b.
TEST(EscapeUrl, WritesReservedAndNonAsciiBytesAsLowerCaseHexAndSpacesAsPercent20)
{
    struct Case {
        const char* text;
        const char* escaped;
    };
    // Escaping works on UTF-8 bytes, not characters: Ü is two bytes and gives %c3%9c, while 地 is
    // three and gives %e5%9c%b0. The control bytes 0x09, 0x0a and 0x7f are escaped as well, and an
    // empty text stays empty.
    const std::vector<Case> cases = {
        {"Orbilo", "Orbilo"},
        {"", ""},
        {"Pixel 7", "Pixel%207"},
        {"OS: Linux", "OS%3a%20Linux"},
        {"1+1", "1%2b1"},
        {"a\nb", "a%0ab"},
        {"\n\n\n\n__", "%0a%0a%0a%0a__"},
        {"Ünïcode 地", "%c3%9cn%c3%afcode%20%e5%9c%b0"},
        {"@&;<>=?\"'/\\!#%$,{}|^[]`", "%40%26%3b%3c%3e%3d%3f%22%27%2f%5c%21%23%25%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"-_.~*()", "-_.~*()"},
        {"tab\there\x7f", "tab%09here%7f"},
    };
    for (const Case& c : cases) EXPECT_EQ(CreditsModalPanelManager::MyEscapeURL(c.text), c.escaped) << c.text;
}

// The whole contact mail, built from known device strings: the address as it
// stands, the subject and the body escaped.
TEST(ContactMail, CarriesTheDeviceTheAppAndTheLanguage)
{
    // This test does not use the fixture, so it has to fill the static app settings itself; the
    // expected address and app name depend on them.
    ConfigureOrbilo();
    rt::DeviceInfo device;
    device.model = "Pixel 7: Pro+";
    device.operatingSystem = "Android 14";
    device.appVersion = "1.2.0";
    const std::string link = CreditsModalPanelManager::ContactMailLink(device, LanguageCode::en);
    // The @ of the address stays bare, although the escaper would write it as %40. The body opens
    // with four newlines (%0a four times) and a rule of 38 underscores, which need no escaping.
    // "Pixel 7: Pro+" arrives as Pixel%207%3a%20Pro%2b. The spaces before the line breaks after
    // the app name and the version belong to the expected text.
    EXPECT_EQ(link, "mailto:hello@orbilo.app?subject=Orbilo&body=%0a%0a%0a%0a" + std::string(38, '_') +
                        "%0a%0aDevice%3a%20Pixel%207%3a%20Pro%2b%0aOS%3a%20Android%2014%0aApp%3a%20Orbilo%20%0a"
                        "Version%3a%201.2.0%20%0aLanguage%3a%20en");
    // The settings are static and outlive the test, so they are put back for whichever test runs
    // next. EXPECT_EQ does not leave the function on a mismatch, so this line is still reached.
    AppPreferences::ResetToDefaults();
}

TEST(StorePage, IsTheSettingWithTheAppsId)
{
    ConfigureOrbilo();
    EXPECT_EQ(CreditsModalPanelManager::StorePageLink(), "https://apps.example.com/app/id1000000001");
    // The id replaces the {appId} placeholder where it stands, here in the middle of the path:
    // with id 42 the result ends in /42/details. Both values are set to show that neither is fixed
    // in the link builder.
    AppPreferences::storePageAddress = "https://store.example.org/{appId}/details";
    AppPreferences::appId = "42";
    EXPECT_EQ(CreditsModalPanelManager::StorePageLink(), "https://store.example.org/42/details");
    AppPreferences::ResetToDefaults();
}

// The panel as the home opens it after the gate, from its real template.
class CreditsPanel : public ConfiguredApp {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the lines below already use its runtime.
        ConfiguredApp::SetUp();
        const rt::Object* canvas = runtime().resources().loadTemplate("Prefabs/Canvas/HomeCanvas");
        ASSERT_NE(canvas, nullptr);
        runtime().instantiate(*canvas);
        runtime().step();
        AppManager::touchEnabled = true;
    }

    // Opens the panel by the route a user takes: ask for "credits" at the parental gate, then
    // confirm. The panel is looked up by name only after a step. The reference belongs to the
    // panel opened by this call, so take a new one after CloseMe.
    CreditsModalPanelManager& open()
    {
        ModalPanelHome* host = ModalPanelHome::Instance();
        host->ShowParental("credits");
        host->ParentalOK();
        runtime().step();
        rt::Object* panel = runtime().findObject("CreditsCanvas");
        // EXPECT rather than ASSERT, since a failing ASSERT returns without a value and this
        // function returns a reference.
        EXPECT_NE(panel, nullptr);
        return *panel->findChild("Panel")->getComponent<CreditsModalPanelManager>();
    }
    // Paths start below CreditsCanvas, so the panel itself is the first element, as in
    // "Panel/Sponsors". The canvas is looked up on each call, which keeps the result tied to the
    // panel open at that moment.
    rt::Object& part(const char* path) { return *runtime().findObject("CreditsCanvas")->findChild(path); }
    // Gives the path of the picture on the button's own object. The tests compare it to learn
    // which state a switch displays, apart from the flag behind it.
    static std::string shown(const rt::Ref<rt::Button>& button)
    {
        return button->object().getComponent<rt::UiImage>()->picturePath();
    }
    int changesSent = 0;
    // Register before the action under test, as earlier messages are not counted. The listener
    // captures this and writes to the fixture's counter.
    void countLanguageChanges()
    {
        runtime().messages().addListener(Messages::LanguageHasBeenChanged,
                                         [this](const rt::Message&) { ++changesSent; });
    }
};

TEST_F(CreditsPanel, SponsorLogosFollowTheRemoteSwitchesAndTheLanguage)
{
    // The first four fields are the input, three logo switches and a language; the remaining five
    // say what must be visible.
    struct Case {
        bool gene, vuvirir, rozoveduzi;
        LanguageCode language;
        bool container, geneShown, vuvirirShown, rozoveduziShown, notice;
    };
    // The container shows when at least one logo does. The notice needs both the vuvirir logo and
    // the language eu: row three has the logo in en and no notice, row four has it in eu with the
    // notice, and row five is eu without that logo, again with no notice.
    const std::vector<Case> cases = {
        {true, false, false, LanguageCode::en, true, true, false, false, false},
        {false, false, false, LanguageCode::en, false, false, false, false, false},
        {false, true, false, LanguageCode::en, true, false, true, false, false},
        {false, true, false, LanguageCode::eu, true, false, true, false, true},
        {true, false, true, LanguageCode::eu, true, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gene << c.vuvirir << c.rozoveduzi << " " << LanguageCodeName(c.language));
        // Switches and language are set before open(), so each row checks a newly opened panel
        // rather than an update of one already on screen.
        AppManager::logoGene = c.gene;
        AppManager::logoVuvirir = c.vuvirir;
        AppManager::logoRozoveduzi = c.rozoveduzi;
        LanguageManager::ChangeLanguage(c.language, true);
        CreditsModalPanelManager& panel = open();
        EXPECT_EQ(part("Panel/Sponsors").activeInHierarchy(), c.container);
        EXPECT_EQ(panel.zovazudidav->activeSelf(), c.geneShown);
        EXPECT_EQ(panel.vuvirir->activeSelf(), c.vuvirirShown);
        EXPECT_EQ(panel.rozoveduzi->activeSelf(), c.rozoveduziShown);
        EXPECT_EQ(panel.vuvirirCopyright->activeSelf(), c.notice);
        // The review text and button stay hidden in every row, whatever the switches and the
        // language.
        EXPECT_FALSE(panel.textReview->activeSelf());
        EXPECT_FALSE(panel.buttonReview->activeSelf());
        // Close and step before the next row, because open() finds the panel by its name and must
        // not meet the previous one.
        panel.CloseMe();
        runtime().step();
    }
}

TEST_F(CreditsPanel, SoundCreditsOrTheSecondContactShow)
{
    for (const bool soundCredits : {false, true}) {
        SCOPED_TRACE(soundCredits);
        AppPreferences::showSoundCredits = soundCredits;
        CreditsModalPanelManager& panel = open();
        // The sizes are asserted first: with an empty list the loops below would check nothing and
        // still pass.
        ASSERT_EQ(panel.soundElements.size(), 2u);
        ASSERT_EQ(panel.contact2Elements.size(), 2u);
        for (const auto& o : panel.soundElements) EXPECT_EQ(o->activeSelf(), soundCredits) << o->name();
        for (const auto& o : panel.contact2Elements) EXPECT_EQ(o->activeSelf(), !soundCredits) << o->name();
        panel.CloseMe();
        runtime().step();
    }
}

TEST_F(CreditsPanel, MusicAndEffectsSwitchesShowAndStoreTheirState)
{
    // A single toggle means off only because music starts enabled. It happens before open() to
    // show that the panel reads the current state instead of assuming a default picture.
    AudioManager::SwitchMusic();  // off before the panel opens
    CreditsModalPanelManager& panel = open();
    EXPECT_EQ(shown(panel.musicButton), "Images/settings/button_nomusic") << "off as soon as the panel opens";
    EXPECT_EQ(shown(panel.effectsButton), "Images/settings/button_effects");

    // One press has three effects, each checked: the static flag flips, the new state is stored as
    // 1 or 0, and the button changes its picture.
    panel.MusicButton();
    EXPECT_TRUE(AudioManager::isMusicEnabled);
    EXPECT_EQ(runtime().storedSettings().getInt("isMusicEnabled"), 1);
    EXPECT_EQ(shown(panel.musicButton), "Images/settings/button_music");

    panel.EffectsButton();
    EXPECT_FALSE(AudioManager::areEffectsEnabled);
    EXPECT_EQ(runtime().storedSettings().getInt("areEffectsEnabled"), 0);
    EXPECT_EQ(shown(panel.effectsButton), "Images/settings/button_noeffects");
    EXPECT_TRUE(log.contains("Music button"));
    EXPECT_TRUE(log.contains("Effects button"));
}

// The language chooser is found under the panel's root, hidden whenever the
// panel opens, and toggled by its button.
TEST_F(CreditsPanel, LanguageButtonTogglesTheChooser)
{
    CreditsModalPanelManager& panel = open();
    ASSERT_NE(panel.languagePanel.get(), nullptr);
    EXPECT_FALSE(panel.languagePanel->activeSelf()) << "hidden whenever the panel opens";
    panel.LanguageButton();
    EXPECT_TRUE(log.contains("Language button"));
    EXPECT_TRUE(panel.languagePanel->activeSelf());
    panel.LanguageButton();
    EXPECT_FALSE(panel.languagePanel->activeSelf());
    // This third press leaves the chooser visible when the panel closes, so the check after
    // reopening proves that the chooser is hidden on opening and not merely left hidden.
    panel.LanguageButton();
    panel.CloseMe();
    runtime().step();
    CreditsModalPanelManager& again = open();
    ASSERT_NE(again.languagePanel.get(), nullptr);
    EXPECT_FALSE(again.languagePanel->activeSelf());
}

// A page over the panel has its own way back: the panel's close button is
// hidden while one is shown, and back when it is gone.
TEST_F(CreditsPanel, APageOverThePanelHidesItsCloseButton)
{
    using Step = void (CreditsModalPanelManager::*)();
    // Pointers to member functions let one loop drive all three pages. The language chooser has a
    // single toggle, so its entry names LanguageButton for both open and close.
    struct Page {
        const char* name;
        Step open, close;
    };
    CreditsModalPanelManager& panel = open();
    for (const Page& page :
         {Page{"accessibility", &CreditsModalPanelManager::OpenAccessibilityPanel,
               &CreditsModalPanelManager::CloseAccessibilityPanel},
          Page{"sends", &CreditsModalPanelManager::OpenSendsPanel, &CreditsModalPanelManager::CloseSendsPanel},
          Page{"languages", &CreditsModalPanelManager::LanguageButton, &CreditsModalPanelManager::LanguageButton}}) {
        // The close button is compared only after a step, here and after each open and close. The
        // check at the top of the loop also confirms that the previous page gave the button back.
        runtime().step();
        EXPECT_TRUE(panel.closeButton->object().activeSelf()) << page.name;
        (panel.*page.open)();
        runtime().step();
        EXPECT_FALSE(panel.closeButton->object().activeSelf()) << page.name;
        (panel.*page.close)();
        runtime().step();
        EXPECT_TRUE(panel.closeButton->object().activeSelf()) << page.name;
    }
}

TEST_F(CreditsPanel, LinksOpenAsHttpsAndTheMailCarriesTheDevice)
{
    CreditsModalPanelManager& panel = open();
    panel.OpenUrl("orbilo.app/privacy");
    EXPECT_TRUE(log.contains("Opening URL orbilo.app/privacy"));
    EXPECT_TRUE(log.contains("[link] https://orbilo.app/privacy"));
    panel.OpenAppStore();
    EXPECT_TRUE(log.contains("[link] https://apps.example.com/app/id1000000001"));
    panel.MailButton();
    // The expected mail is built by the same function from the running device, so this checks that
    // the button opens that link with English as the current language; the exact text is pinned in
    // the ContactMail test.
    EXPECT_TRUE(log.contains("[link] " + CreditsModalPanelManager::ContactMailLink(rt::device(), LanguageCode::en)));
    EXPECT_TRUE(log.contains("Opening mail app..."));
    EXPECT_FALSE(log.contains(rt::LogLevel::Warning, "[link]")) << "no link was refused";
}

// The switch shows the stored choice; the choice is applied and announced
// only when the page closes with a change.
TEST_F(CreditsPanel, DyslexiaChoiceIsAppliedWhenThePageClosesChanged)
{
    countLanguageChanges();
    // The choice is stored before the panel opens, so the page has a non-default state to show.
    // Opening and closing it untouched must keep that state and send no message.
    GrownUpChoices::SetDyslexiaFont(true);
    CreditsModalPanelManager& panel = open();
    panel.OpenAccessibilityPanel();
    EXPECT_TRUE(panel.accessibilityPanel->activeSelf());
    EXPECT_TRUE(panel.useDyslexia) << "a stored choice is not turned off by opening the page";
    EXPECT_EQ(shown(panel.dyslexiaButton), "Images/settings/switch_on");
    panel.CloseAccessibilityPanel();
    EXPECT_FALSE(panel.accessibilityPanel->activeSelf());
    EXPECT_EQ(changesSent, 0) << "unchanged sends nothing";
    EXPECT_TRUE(AppManager::useDyslexiaFont);

    panel.OpenAccessibilityPanel();
    panel.ChangeDyslexia();
    EXPECT_EQ(shown(panel.dyslexiaButton), "Images/settings/switch_off");
    // Three changes in all, starting from on: off, on, off. The page therefore closes with a value
    // that differs from the applied one, and the three flips lead to one message, not three.
    panel.ChangeDyslexia();
    panel.ChangeDyslexia();
    EXPECT_TRUE(AppManager::useDyslexiaFont) << "not applied before the page closes";
    panel.CloseAccessibilityPanel();
    EXPECT_EQ(changesSent, 1);
    EXPECT_FALSE(AppManager::useDyslexiaFont);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(runtime().storedSettings().getInt("dyslexia", -1), 0);
}

TEST_F(CreditsPanel, CalmAndOfflineSwitchesApplyAndStoreAtOnce)
{
    // Counting starts before either switch is touched, so the zero at the end covers both calm
    // mode and offline work, as well as opening and closing the sends page.
    countLanguageChanges();
    CreditsModalPanelManager& panel = open();
    EXPECT_EQ(shown(panel.calmButton), "Images/settings/switch_off");
    panel.ChangeCalmMode();
    EXPECT_TRUE(AppManager::calmMode);
    EXPECT_EQ(runtime().storedSettings().getInt("calm"), 1);
    EXPECT_EQ(shown(panel.calmButton), "Images/settings/switch_on");

    panel.OpenSendsPanel();
    EXPECT_TRUE(panel.sendsPanel->activeSelf());
    EXPECT_EQ(shown(panel.offlineButton), "Images/settings/switch_off");
    panel.ChangeWorkOffline();
    EXPECT_TRUE(AppManager::workOffline);
    EXPECT_EQ(runtime().storedSettings().getInt("offline"), 1);
    EXPECT_EQ(shown(panel.offlineButton), "Images/settings/switch_on");
    // Switching back off must write 0 over the stored 1, not just change the flag in memory.
    panel.ChangeWorkOffline();
    EXPECT_FALSE(AppManager::workOffline);
    EXPECT_EQ(runtime().storedSettings().getInt("offline", -1), 0);
    panel.CloseSendsPanel();
    EXPECT_FALSE(panel.sendsPanel->activeSelf());
    EXPECT_EQ(changesSent, 0) << "neither reloads the scene";
}

// Every text the panel's template asks for exists in every language.
TEST_F(CreditsPanel, EveryLabelHasItsTextInEveryLanguage)
{
    // The labels are read from the template itself, without opening a panel, so one list serves
    // all languages and only the text lookup changes in the loop.
    const rt::Object* tmpl = runtime().resources().loadTemplate("Prefabs/Canvas/Credits");
    ASSERT_NE(tmpl, nullptr);
    const std::vector<LoadText*> labels = tmpl->getComponentsInChildren<LoadText>(true);
    // A lower bound, so that a template that lost its labels cannot pass through an empty loop.
    ASSERT_GT(labels.size(), 20u);
    for (LanguageCode code : AppPreferences::supportedLanguages) {
        LanguageManager::ChangeLanguage(code, true);
        for (const LoadText* label : labels)
            EXPECT_FALSE(
                LanguageManager::GetText(LanguageManager::XmlSource::credits, label->textIdGroup, label->textId)
                    .empty())
                << LanguageCodeName(code) << " " << label->textId;
    }
}

// Every text of the panel and its pages fits its box in every language, with
// the usual font and with the dyslexia font: no line below the box, and no
// word cut in two (a text of n words takes at most n lines; Chinese breaks
// between characters).
TEST_F(CreditsPanel, EveryTextFitsItsBoxInEveryLanguageAndFont)
{
    for (const bool dyslexia : {false, true}) {
        // The font flag is set directly, and like the language before open(), so that the panel is
        // built with both already in place.
        AppManager::useDyslexiaFont = dyslexia;
        for (LanguageCode code : AppPreferences::supportedLanguages) {
            LanguageManager::ChangeLanguage(code, true);
            CreditsModalPanelManager& panel = open();
            // Both pages are shown together so that their labels are measured along with the
            // panel's own; the step then lets the change take effect before sizes are read.
            panel.accessibilityPanel->setActive(true);
            panel.sendsPanel->setActive(true);
            runtime().step();
            rt::TextRasterizer text;
            for (const rt::TextLabel* label :
                 runtime().findObject("CreditsCanvas")->getComponentsInChildren<rt::TextLabel>()) {
                if (label->text().empty()) continue;
                SCOPED_TRACE(testing::Message() << LanguageCodeName(code) << (dyslexia ? " dyslexia " : " ")
                                                << label->object().name() << ": " << label->text());
                const rt::Vec2 box = label->object().getComponent<rt::RectTransform>()->size();
                // The text is wrapped at the width of its box and drawn at scale 1, so the image
                // height can be compared directly with the box height.
                const rt::TextImage image = text.rasterize(*label, {.wrapWidth = box.x, .scale = 1});
                EXPECT_LE(image.size().y, box.y);
                if (code != LanguageCode::zh) {
                    // Spaces plus one gives the number of words. A single word has no spaces and a
                    // limit of 1, so breaking it over two lines fails; a label of three words may
                    // take up to 3 lines.
                    EXPECT_LE(image.lineCount, 1 + std::count(label->text().begin(), label->text().end(), ' '));
                }
            }
            // Each combination of font and language gets its own panel, so this one is closed and
            // stepped away before the next open().
            panel.CloseMe();
            runtime().step();
        }
    }
}

}  // namespace
