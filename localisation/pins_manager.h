// The pin store: every world's pin records (and crafts records) from one XML
// file, keyed by id. Records hold references only; texts live in the
// language files, so one file serves every language.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localisation/safety_cues.h"

struct XMLWorldPin {
    std::string id;               // the pin's object name, or a world's crafts id
    std::string image;            // picture name under AppPreferences::pathImagesPins
    std::string audio1;           // voice-over file name; empty when absent
    std::string audio2;           // carried
    std::string textId;           // text id in the pins group, or a crafts record's own group
    SafetyCuesByLine safetyCues;  // a crafts record's cues per line; empty without the attribute
};

struct XMLWorldPins {
    std::vector<XMLWorldPin> items;

    // None (with a warning) when the pins file is missing or unreadable.
    static std::optional<XMLWorldPins> Load();
};

struct PinsManager {
    static inline std::optional<std::map<std::string, XMLWorldPin, std::less<>>> pins;

    static void LoadPins();
    static const XMLWorldPin* GetPin(std::string_view id);
    // The picture's resource path "Images/pins/<image>" when that picture exists.
    static std::optional<std::string> GetSpritePathFromPin(const XMLWorldPin& pin);
    // Title, body (and any further parts) of the pin's text in the current language.
    static std::vector<std::string> GetTextFromPin(const XMLWorldPin& pin);
    static bool IsDataLoaded();

    static void ResetToDefaults() { pins.reset(); }
};
