// States that the app must leave by itself or at the child's next touch, and
// how long each may last before the monkey calls the app stuck, e.g.
// `AppManager.globalState` at PopUpOpen with no pop-up shown for 10 s.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rt {
class Runtime;
}

struct StuckRule {
    std::string state;  // what holds, as the failure names it
    double limitSeconds = 0;
    std::function<bool(rt::Runtime&)> holds;
};

// The rules the monkey checks.
const std::vector<StuckRule>& stuckRules();

// Watches the rules over the app's time.
class StuckWatch {
public:
    explicit StuckWatch(std::vector<StuckRule> rules = stuckRules()) : rules_(std::move(rules)), since_(rules_.size())
    {
    }

    // After each frame; the first rule that has held longer than its limit,
    // as "STATE for N s", or none.
    std::optional<std::string> check(rt::Runtime& runtime, double appSeconds);
    // Forgets what held (a fresh launch of the app).
    void reset() { since_.assign(rules_.size(), std::nullopt); }

private:
    std::vector<StuckRule> rules_;
    std::vector<std::optional<double>> since_;  // when each rule began to hold
};
