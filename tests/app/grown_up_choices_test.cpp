/*
 * Sets each of three stored choices in turn and reloads them, to show that a setter saves its own
 * choice without a separate call and leaves the others off.
 */
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "core/grown_up_choices.h"

namespace {

using GrownUpChoicesTest = AppTest;

TEST_F(GrownUpChoicesTest, EachChoiceIsStoredAtOnceAndReadBackAlone)
{
    struct Case {
        void (*set)(bool);
        bool* flag;
    };
    const Case cases[] = {
        {&GrownUpChoices::SetDyslexiaFont, &AppManager::useDyslexiaFont},
        {&GrownUpChoices::SetCalmMode, &AppManager::calmMode},
        {&GrownUpChoices::SetWorkOffline, &AppManager::workOffline},
    };
    GrownUpChoices::Load();
    for (const Case& c : cases) EXPECT_FALSE(*c.flag) << "a choice never made is off";
    for (const Case& chosen : cases) {
        chosen.set(true);
        // Wiping the flags in memory first means that whatever Load brings back was read from
        // storage.
        AppManager::ResetToDefaults();
        GrownUpChoices::Load();
        for (const Case& c : cases) EXPECT_EQ(*c.flag, &c == &chosen);
        chosen.set(false);
        GrownUpChoices::Load();
        EXPECT_FALSE(*chosen.flag);
    }
}

}  // namespace
