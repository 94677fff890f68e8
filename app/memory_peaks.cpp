/*
 * Takes the maximum over the head or the tail of the samples, with the requested length clamped
 * between zero and the whole run.
 */
#include "app/memory_peaks.h"

#include <algorithm>

double MemoryPeaks::firstPeak(int seconds) const
{
    const auto n = std::min(samples_.size(), std::size_t(std::max(seconds, 0)));
    return n == 0 ? 0 : *std::max_element(samples_.begin(), samples_.begin() + long(n));
}

double MemoryPeaks::lastPeak(int seconds) const
{
    // With 5 samples and 60 seconds asked for, n is 5, so in a short run both peaks cover the same
    // samples.
    const auto n = std::min(samples_.size(), std::size_t(std::max(seconds, 0)));
    return n == 0 ? 0 : *std::max_element(samples_.end() - long(n), samples_.end());
}
