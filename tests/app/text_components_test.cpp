/*
 * Checks how labels get their text, case and font for a language. The component tests call start()
 * first, then add components whose options are set before the next runtime step, and compare the
 * labels after it. The rich text roles are checked without a step, and the last test covers the
 * case functions alone.
 */
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "bootstrap/initialize_corvane.h"
#include "localisation/load_text.h"
#include "localisation/text_case.h"
#include "runtime/persistence/settings_store.h"

namespace {

class TextComponents : public AppTest {
protected:
    void start(LanguageCode language)
    {
        ConfigureOrbilo();
        // Stored first, so the language is in place when InitializeAll runs.
        runtime().storedSettings().setString("language", std::string(LanguageCodeName(language)));
        OneClassToRuleThemAll::InitializeAll(true);
        authored = rt::fonts::load("Fonts/DejaVuSans");
    }
    // Builds a label with a LoadText that asks for Worlds/earth, then lets `configure` change its
    // fields. The text is loaded in a later step, so a placeholder set on the returned label is
    // still in time to be replaced.
    rt::TextLabel& labelWith(std::function<void(LoadText&)> configure)
    {
        rt::Object& o = runtime().createObject("label");
        rt::TextLabel& label = o.addComponent<rt::TextLabel>();
        label.setFont(authored);
        LoadText& load = o.addComponent<LoadText>();
        load.textIdGroup = "Worlds";
        load.textId = "earth";
        configure(load);
        return label;
    }
    rt::FontRef authored;
};

TEST_F(TextComponents, CaseAndSpacingOptions)
{
    start(LanguageCode::ru);
    // With both flags set, upper case wins.
    rt::TextLabel& both = labelWith([](LoadText& t) { t.uppercase = t.lowercase = true; });
    rt::TextLabel& spaced = labelWith([](LoadText& t) { t.uppercase = t.addSpaceBeforeAndAfter = true; });
    rt::TextLabel& lower = labelWith([](LoadText& t) { t.lowercase = true; });
    runtime().step();
    const std::string plain = LanguageManager::GetText(LanguageManager::XmlSource::main, "Worlds", "earth");
    EXPECT_EQ(both.text(), ToUpperText(plain));
    // Keeps the check above from passing if ToUpperText changed nothing.
    EXPECT_NE(both.text(), plain) << "Cyrillic letters have capitals";
    EXPECT_EQ(spaced.text(), " " + ToUpperText(plain) + " ");
    EXPECT_EQ(lower.text(), ToLowerText(plain));
}

TEST_F(TextComponents, AlternativeFontsPerLanguage)
{
    start(LanguageCode::ru);
    rt::TextLabel& alt2 = labelWith([](LoadText& t) { t.useAltFont2 = true; });
    rt::TextLabel& fontOnly = labelWith([](LoadText& t) {
        t.useAltFont1 = true;
        t.doNotLoadText = true;
    });
    runtime().step();
    EXPECT_EQ(alt2.font()->name, "Fonts/IntroCondBlack");
    EXPECT_EQ(fontOnly.font()->name, "Fonts/IntroCondBlack");
    EXPECT_TRUE(fontOnly.text().empty());

    // The language changes before the Danish label is made, so that label's first step already
    // runs in Danish.
    LanguageManager::ChangeLanguage(LanguageCode::da, true);
    rt::TextLabel& danish = labelWith([](LoadText& t) { t.useAltFont2 = true; });
    runtime().step();
    EXPECT_EQ(danish.font(), authored) << "Danish has no second alternative font";
}

TEST_F(TextComponents, MissingLabelOrTextIsLoggedAndTheLabelEmptied)
{
    start(LanguageCode::en);
    // This object has a LoadText but no label, which is the case the error below reports.
    runtime().createObject("nothing").addComponent<LoadText>();
    rt::TextLabel& missing = labelWith([](LoadText& t) {
        t.textId = "missing";
        t.addSpaceBeforeAndAfter = true;
    });
    missing.setText("Earth (placeholder)");
    rt::TextLabel& fontOnly = labelWith([](LoadText& t) {
        t.textId = "missing";
        t.doNotLoadText = true;
    });
    fontOnly.setText("Earth (authored)");
    runtime().step();
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "Meeec! Component text is not selected! Fix it!"));
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "Text is null or empty! textIdGroup: Worlds - textId: missing"));
    EXPECT_EQ(missing.text(), "") << "no placeholder, and no spaces around nothing";
    EXPECT_EQ(fontOnly.text(), "Earth (authored)") << "doNotLoadText keeps what is authored";
}

TEST_F(TextComponents, RichTextRolesTakeTheLanguagesSettings)
{
    start(LanguageCode::zh);
    rt::Object& o = runtime().createObject("title");
    o.setActive(false);  // as in a template: the role is set before the label is enabled
    rt::RichTextLabel& title = o.addComponent<rt::RichTextLabel>();
    o.addComponent<CustomUiText>().type = CustomUiText::TextType::PopUpTitle;
    o.setActive(true);
    rt::Object& h = runtime().createObject("home");
    rt::RichTextLabel& home = h.addComponent<rt::RichTextLabel>();
    home.setFontSize(12);
    // The type is left at its default, which is the home role.
    h.addComponent<CustomUiText>();
    // No step has run: the role's settings must be there as soon as the object is active. The font
    // is asserted because the next line dereferences it.
    ASSERT_TRUE(title.font());
    EXPECT_EQ(title.font()->name, "Fonts/Chinese");
    EXPECT_FLOAT_EQ(title.fontSize(), 62);
    EXPECT_EQ(title.fontStyle(), rt::FontStyle::Bold);
    EXPECT_FLOAT_EQ(home.fontSize(), 12) << "the home role keeps its authored style";
}

TEST(TextCase, LatinGreekCyrillic)
{
    // ß stays as it is instead of growing into SS.
    EXPECT_EQ(ToUpperText("àéîõü çñ øå ß"), "ÀÉÎÕÜ ÇÑ ØÅ ß");
    // The accent stays on the capital: ά becomes Ά, not Α.
    EXPECT_EQ(ToUpperText("ελληνικά"), "ΕΛΛΗΝΙΚΆ");
    // U+0301 is a combining accent of its own, and must pass through between the letters it
    // separates.
    EXPECT_EQ(ToUpperText("ру\u0301сский ёж"), "РУ\u0301ССКИЙ ЁЖ");
    EXPECT_EQ(ToLowerText("ŁÓDŹ ŽĄSÚ"), "łódź žąsú");
    EXPECT_EQ(ToUpperText("中文 abc"), "中文 ABC");
    // \xC3 opens a two-byte UTF-8 character whose second byte is absent; the lone byte must come
    // out unchanged.
    EXPECT_EQ(ToUpperText(std::string("cut \xC3")), std::string("CUT \xC3"));
}

}  // namespace
