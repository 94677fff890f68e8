// The choices a grown-up makes behind the parental gate that must outlive a
// session: the dyslexia font, calm mode and working offline. They live in
// AppManager while the app runs and in the stored settings between runs.
#pragma once

namespace GrownUpChoices {

// Reads the stored choices into AppManager; a choice never made stays off.
void Load();

// Each setter changes AppManager and stores the choice at once, so a crash
// right after a change keeps it.
void SetDyslexiaFont(bool on);
void SetCalmMode(bool on);
void SetWorkOffline(bool on);

}  // namespace GrownUpChoices
