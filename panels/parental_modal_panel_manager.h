// The parental gate: a sum of two round numbers whose three-digit result is
// tapped in on a keypad, hundreds first.
#pragma once

#include <array>

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"
#include "runtime/ui/text_label.h"

class ParentalModalPanelManager : public rt::Component {
public:
    rt::Ref<rt::TextLabel> title;
    rt::Ref<rt::TextLabel> subtitle;
    rt::Ref<rt::TextLabel> code;
    rt::Ref<rt::TextLabel> input;
    int correctCounter = 0;
    int numberID = 2;
    std::array<int, 3> numbers{};  // ones, tens, hundreds

    void onStart() override;
    void onUpdate() override;
    void generateRandomSum();
    void generateRandomNumbers();
    void ClickedNumber(int num);
    void CloseMe();
    void CodeCorrect();
    static void registerType();

private:
    void setText(const rt::Ref<rt::TextLabel>& label, std::string text);
    std::string typed_;
    bool closing_ = false;
};
