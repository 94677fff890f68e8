// Analytics custom events, kept on the device: each event is recorded in
// memory, in order, and appended as one line to "analytics.log" in the data
// folder. Nothing leaves the device. A line is a JSON object:
//
//   {"event":"LoadWorld","parameters":{"WorldName":"earth"}}
//
// with the parameters in the order given. Each event is also an information
// line of the run's log, "Analytics event " and the same JSON.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rt {

struct AnalyticsParameter {
    std::string name;
    std::string value;
    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class Analytics {
public:
    // Without a data folder, events stay in memory only.
    explicit Analytics(const std::filesystem::path& dataFolder = {});

    // A line that cannot be written logs an error; the event is still recorded.
    void send(std::string name, std::vector<AnalyticsParameter> parameters = {});

    // Every event of this run, oldest first (a run sends a few dozen).
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    // Empty without a data folder.
    const std::filesystem::path& logFile() const { return logFile_; }

private:
    void append(const AnalyticsEvent& event) const;

    std::filesystem::path logFile_;
    std::vector<AnalyticsEvent> events_;
};

}  // namespace rt
