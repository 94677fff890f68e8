/*
 * Asks for a three-digit code and reports to ModalPanelHome when it has been tapped in correctly.
 * onStart sets the counters and makes the sum; ClickedNumber then compares each tap with numbers,
 * from index 2 down to 0, and judges after the third. The gate ends through CodeCorrect or
 * CloseMe, both of which set closing_ so that later taps and the held back key are ignored.
 */
#include "panels/parental_modal_panel_manager.h"

#include "audio/audio_manager.h"
#include "localisation/language_manager.h"
#include "panels/modal_panel_home.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/services/random.h"

namespace {
std::string uiParental(const std::string& id)
{
    return LanguageManager::GetText(LanguageManager::XmlSource::credits, "UIParental", id);
}
}  // namespace

void ParentalModalPanelManager::setText(const rt::Ref<rt::TextLabel>& label, std::string text)
{
    // A label that isn't there is skipped, so a layout may do without it.
    if (rt::TextLabel* l = label.get()) l->setText(std::move(text));
}

void ParentalModalPanelManager::onStart()
{
    setText(title, uiParental("title"));
    setText(subtitle, uiParental("subtitle"));
    correctCounter = 0;
    numberID = 2;
    generateRandomSum();
}

void ParentalModalPanelManager::onUpdate()
{
    if (rt::runtime().input().backKeyHeld()) CloseMe();
}

// Leaves correctCounter and numberID alone, so a new sum belongs at the start of an entry, as in
// onStart.
void ParentalModalPanelManager::generateRandomSum()
{
    typed_.clear();
    setText(input, "");
    numbers = {};
    rt::Random& random = rt::Random::shared();
    const int a = random.range(1, 9);
    const int b = random.range(10, 19);
    const int c = random.range(0, 10000);
    // The factors add up to at least 11 and at most 28, so the result always has three digits.
    const int small = 10 * a, large = 10 * b;
    const bool largerFirst = c % 2 == 1;
    setText(code, std::to_string(largerFirst ? large : small) + " + " + std::to_string(largerFirst ? small : large));
    const int r = 10 * (a + b);
    // For a = 4, b = 13 and an odd c the label reads "130 + 40"; r is 170 and numbers becomes {0,
    // 7, 1}, to be tapped as 1, 7, 0.
    numbers = {r % 10, (r / 10) % 10, (r / 100) % 10};
}

void ParentalModalPanelManager::generateRandomNumbers()
{
    rt::Random& random = rt::Random::shared();
    std::string shown;
    for (int i = 0; i < 3; ++i) {
        numbers[std::size_t(i)] = random.range(0, 9);
        if (i) shown += ", ";
        // The digit serves as the text id, so 7 shows what UIParental holds under "7".
        shown += uiParental(std::to_string(numbers[std::size_t(i)]));
    }
    setText(code, shown);
    typed_.clear();
    setText(input, "");
}

void ParentalModalPanelManager::ClickedNumber(int num)
{
    if (closing_) return;
    AudioManager::PlayEffect(AudioManager::EffectAudio::click);
    rt::log::info("Clicked number int:" + std::to_string(num));
    // The range test protects the array, since numberID is a public field.
    if (numberID >= 0 && numberID < 3 && numbers[std::size_t(numberID)] == num) ++correctCounter;
    typed_ = typed_.empty() ? std::to_string(num) : typed_ + " " + std::to_string(num);
    setText(input, typed_);
    // Taken before the decrement: index 0 is the ones digit, the last of the three.
    const bool third = numberID == 0;
    --numberID;
    if (!third) return;
    // A wrong digit is not revealed until the third tap. For 170, tapping 1, 7, 1 counts two
    // matches, so the entry is cleared and the same sum stays for another try.
    if (correctCounter < 3) {
        typed_.clear();
        setText(input, "");
        AudioManager::PlayEffect(AudioManager::EffectAudio::wrong);
        correctCounter = 0;
        numberID = 2;
    } else {
        correctCounter = 0;
        numberID = 2;
        CodeCorrect();
    }
}

void ParentalModalPanelManager::CodeCorrect()
{
    // Set before the host is told, so nothing that follows can count another tap or close the gate
    // a second time. The host's open-panel flag is left up for what comes next.
    closing_ = true;
    if (ModalPanelHome* host = ModalPanelHome::Instance()) host->ParentalOK();
    rt::runtime().destroy(object());
}

void ParentalModalPanelManager::CloseMe()
{
    if (closing_) return;  // the key stays held over several frames; one close is enough
    closing_ = true;
    // Cancelling leads to no further panel from here, so the flag raised by ShowParental is
    // lowered.
    if (ModalPanelHome* host = ModalPanelHome::Instance()) host->SetPanelOff();
    AudioManager::PlayEffect(AudioManager::EffectAudio::backOrClose);
    rt::log::info("close button parental Modal pressed");
    rt::runtime().destroy(object());
}

void ParentalModalPanelManager::registerType()
{
    rt::TypeBuilder<ParentalModalPanelManager>("ParentalModalPanelManager")
        .field("title", &ParentalModalPanelManager::title)
        .field("subtitle", &ParentalModalPanelManager::subtitle)
        .field("code", &ParentalModalPanelManager::code)
        .field("input", &ParentalModalPanelManager::input)
        .method("ClickedNumber", &ParentalModalPanelManager::ClickedNumber)
        .method("CloseMe", &ParentalModalPanelManager::CloseMe)
        .method("generateRandomSum", &ParentalModalPanelManager::generateRandomSum)
        .method("generateRandomNumbers", &ParentalModalPanelManager::generateRandomNumbers);
}
