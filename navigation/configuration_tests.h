// The self-check of configuration and content: is the audio controller
// complete, are the text and pins files there and loaded, do the four object
// templates exist, is the home wired, does the registry hold every kind of
// world. Each operation logs an error (or a warning) per problem, every line
// starting with "Testing", and changes nothing. Nothing calls them by itself:
// `orbilo check` runs them after a headless start-up has reached the home, and
// content may call them by name from a debug control.
#pragma once

#include "runtime/objects/component.h"

class Tests : public rt::Component {
public:
    void TestAudio();
    void TestPaths();
    void TestXmls();
    void TestPrefabs();
    void TestHomeController();
    void TestWorlds();

    // Every operation above, in that order.
    static void RunAll();
    static void registerType();
};
