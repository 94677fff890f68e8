// The resident memory of a long run, sampled once a second of app time, and
// its peaks over the first and the last stretch of the run, to tell a leak
// from a working set that has settled.
#pragma once

#include <vector>

class MemoryPeaks {
public:
    void sample(double mebibytes) { samples_.push_back(mebibytes); }
    // The highest sample in the first or the last `seconds` (samples); 0 with none.
    double firstPeak(int seconds) const;
    double lastPeak(int seconds) const;
    int samples() const { return int(samples_.size()); }

private:
    std::vector<double> samples_;  // one a second, in MiB
};
