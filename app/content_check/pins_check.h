// Every information pin of the pins file as a child meets it: its picture
// (Images/pins/<image>), a "Title||Body" text in every language, and its
// voice-over in every voice language, listed in that language's index.txt.
// A missing piece shows "No text", an empty picture or silence, and nothing
// else fails. The crafts records of the same file are checked apart
// (crafts_check.h).
#pragma once

class ContentReport;

// The pins and texts are loaded (the app's start-up); leaves the language English.
void checkPins(ContentReport& report);
