/*
 * Checks how a locale name turns into a language and a culture, how languages and their names map
 * onto each other, and where the device description comes from. The table test and the name test
 * call the conversion functions directly. The environment tests, built only where the platform is
 * not Windows, go through LC_ALL, LC_MESSAGES and LANG, which a fixture clears first so that the
 * shell running the tests cannot change the results. The last tests construct a Runtime and then
 * read its device back through the free function rt::device().
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/device/device_info.h"
#include "runtime/runtime.h"

namespace {

using rt::SystemLanguage;

TEST(DeviceLocale, LocaleNamesGiveTheSystemLanguageAndCulture)
{
    struct Case {
        const char* locale;
        SystemLanguage language;
        const char* culture;
    };
    // The rows cover the steps of the conversion. Anything from a dot or an @ on is dropped, the
    // underscore becomes a hyphen and the region is upper-cased, so "es-es" gives "es-ES". For
    // Chinese the region decides: CN and SG give simplified, TW and HK traditional, and a bare
    // "zh" stays plain Chinese. An unknown language still keeps its culture, as "xx_YY" does,
    // while "C", "POSIX" and an empty name give none.
    const std::vector<Case> cases{
        {"fr_FR.UTF-8", SystemLanguage::French, "fr-FR"},
        {"en_US", SystemLanguage::English, "en-US"},
        {"pt_BR.utf8", SystemLanguage::Portuguese, "pt-BR"},
        {"de", SystemLanguage::German, "de"},
        {"es-es", SystemLanguage::Spanish, "es-ES"},
        {"ca_ES.UTF-8@valencia", SystemLanguage::Catalan, "ca-ES"},
        {"eu_ES", SystemLanguage::Basque, "eu-ES"},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, "zh-CN"},
        {"zh_SG", SystemLanguage::ChineseSimplified, "zh-SG"},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional, "zh-TW"},
        {"zh_HK", SystemLanguage::ChineseTraditional, "zh-HK"},
        {"zh", SystemLanguage::Chinese, "zh"},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian, "nb-NO"},
        {"nn_NO", SystemLanguage::Norwegian, "nn-NO"},
        {"sr_RS@latin", SystemLanguage::SerboCroatian, "sr-RS"},
        {"hr_HR", SystemLanguage::SerboCroatian, "hr-HR"},
        {"he_IL", SystemLanguage::Hebrew, "he-IL"},
        {"iw_IL", SystemLanguage::Hebrew, "iw-IL"},
        {"ja_JP.eucJP", SystemLanguage::Japanese, "ja-JP"},
        {"hi_IN", SystemLanguage::Unknown, "hi-IN"},  // Hindi is known only by its culture
        {"xx_YY", SystemLanguage::Unknown, "xx-YY"},
        {"C", SystemLanguage::Unknown, ""},
        {"C.UTF-8", SystemLanguage::Unknown, ""},
        {"POSIX", SystemLanguage::Unknown, ""},
        {"", SystemLanguage::Unknown, ""},
    };
    for (const Case& c : cases) {
        rt::LocaleInfo info = rt::localeFromName(c.locale);
        EXPECT_EQ(info.language, c.language) << c.locale << " gave " << rt::systemLanguageName(info.language);
        EXPECT_EQ(info.culture, c.culture) << c.locale;
    }
}

TEST(DeviceLocale, EveryLanguageHasOneNameThatReadsBack)
{
    std::set<std::string_view> names;
    // Walks the enumerators by integer value, so a language placed after Vietnamese is not covered
    // until this bound moves.
    for (int i = int(SystemLanguage::Unknown); i <= int(SystemLanguage::Vietnamese); ++i) {
        auto language = SystemLanguage(i);
        std::string_view name = rt::systemLanguageName(language);
        // insert reports false in second when the name is already in the set, which is how two
        // languages sharing one name show up.
        EXPECT_TRUE(names.insert(name).second) << name << " is used twice";
        EXPECT_EQ(rt::systemLanguageFromName(name), language) << name;
    }
    EXPECT_EQ(rt::systemLanguageName(SystemLanguage::ChineseSimplified), "Chinese (simplified)");
    EXPECT_EQ(rt::systemLanguageName(SystemLanguage::ChineseTraditional), "Chinese (traditional)");
    EXPECT_EQ(rt::systemLanguageName(SystemLanguage::SerboCroatian), "Serbo-Croatian");
    EXPECT_EQ(rt::systemLanguageFromName("english"), std::nullopt) << "names are exact";
    EXPECT_EQ(rt::systemLanguageFromName("Hindi"), std::nullopt);
}

#if !defined(_WIN32)
// Sets the locale variables for one test and puts the previous ones back.
class LocaleEnvironment : public ::testing::Test {
protected:
    // saved is filled in this order and read back by the same index, so entry i belongs to
    // variable i.
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override
    {
        for (const char* variable : kVariables) {
            const char* value = std::getenv(variable);
            // The value is copied before unsetenv, as the pointer from getenv may not outlive a
            // change to the environment. nullopt records a variable that was not set, which
            // TearDown must tell apart from one set to an empty text.
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(variable);
        }
    }
    void TearDown() override
    {
        for (std::size_t i = 0; i < saved.size(); ++i) {
            if (saved[i])
                setenv(kVariables[i], saved[i]->c_str(), 1);
            else
                unsetenv(kVariables[i]);
        }
    }

    std::vector<std::optional<std::string>> saved;
};

TEST_F(LocaleEnvironment, TheMostSpecificVariableThatIsSetWins)
{
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(rt::deviceInfoFromEnvironment().culture, "de-DE");
    setenv("LC_MESSAGES", "it_IT.UTF-8", 1);
    EXPECT_EQ(rt::deviceInfoFromEnvironment().language, SystemLanguage::Italian);
    setenv("LC_ALL", "fi_FI.UTF-8", 1);
    EXPECT_EQ(rt::deviceInfoFromEnvironment().culture, "fi-FI");
    // With LC_ALL empty, the lookup moves on to LC_MESSAGES, still it_IT, and does not drop
    // straight to de_DE in LANG.
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(rt::deviceInfoFromEnvironment().culture, "it-IT") << "an empty variable counts as not set";
}

TEST_F(LocaleEnvironment, NoLocaleGivesAnUnknownLanguage)
{
    rt::DeviceInfo info = rt::deviceInfoFromEnvironment();
    EXPECT_EQ(info.language, SystemLanguage::Unknown);
    EXPECT_EQ(info.culture, "");
    // Fields the environment does not fill are compared with a default-constructed DeviceInfo, so
    // the test holds when those defaults change.
    EXPECT_EQ(info.screenWidth, rt::DeviceInfo{}.screenWidth);
    EXPECT_EQ(info.systemMemoryMegabytes, rt::DeviceInfo{}.systemMemoryMegabytes);
#if defined(__linux__)
    EXPECT_EQ(info.operatingSystem, "Linux");
#endif
}
#endif

TEST(Device, TheRuntimesDeviceCanBeReplaced)
{
    rt::Runtime runtime;
    // Designated initializers must follow the declaration order of DeviceInfo's fields, so
    // reordering that struct breaks this call.
    rt::setDevice({.screenWidth = 2048,
                   .screenHeight = 1536,
                   .systemMemoryMegabytes = 900,
                   .model = "Tablet",
                   .operatingSystem = "Android",
                   .language = SystemLanguage::French,
                   .culture = "fr-FR"});
    EXPECT_EQ(rt::device().screenWidth, 2048);
    EXPECT_EQ(rt::device().systemMemoryMegabytes, 900);
    EXPECT_EQ(rt::device().language, SystemLanguage::French);
    EXPECT_EQ(rt::device().packageId, rt::DeviceInfo{}.packageId) << "unnamed fields keep their defaults";
}

TEST(Device, EachRuntimeStartsWithTheDeviceItIsGiven)
{
    rt::RuntimeSettings settings;
    settings.device.model = "Tablet";
    settings.device.screenWidth = 2048;
    rt::Runtime runtime{settings};
    EXPECT_EQ(rt::device().model, "Tablet");
    EXPECT_EQ(rt::device().screenWidth, 2048);
}

}  // namespace
