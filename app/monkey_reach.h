// What a monkey's run has reached: the worlds it was in, the pins whose
// pop-up it saw and the home panels it opened, so that a run that never left
// the home shows as such in its figures.
#pragma once

#include <set>
#include <string>

namespace rt {
class Runtime;
}

class MonkeyReach {
public:
    // Looks at what is shown now.
    void look(rt::Runtime& runtime);
    // e.g. "worlds Home, earth; 14 pins; panels credits, parental gate"
    std::string summary() const;
    const std::set<std::string>& worlds() const { return worlds_; }
    const std::set<std::string>& pins() const { return pins_; }
    const std::set<std::string>& panels() const { return panels_; }

private:
    std::set<std::string> worlds_;
    std::set<std::string> pins_;
    std::set<std::string> panels_;
};
