// Every crafts sheet of the pins file ("Experiment_<world>") reads the same in
// every language: a title, and in each section "subtitol_<s>" the English
// number of lines "cont<s>_<k>" (the sheet reads them upward from 1 until the
// first one missing, so a lost line silently shortens it); and its pictures
// Images/experiments/<image>_1 to _3 are there.
#pragma once

#include <string>
#include <vector>

class ContentReport;

// The number of lines of each section of the sheet whose texts are the group `group`, in the current language.
std::vector<int> craftsSheetLines(const std::string& group);

// The pins and texts are loaded (the app's start-up); leaves the language English.
void checkCraftsSheets(ContentReport& report);
