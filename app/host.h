// What a session runs on: the headless host (fixed frame time, drawing into
// an image) or the window. The script driver only needs these.
#pragma once

#include <string>

class Host {
public:
    virtual ~Host() = default;
    // One frame: events in, the runtime's step, the frame shown.
    virtual void frame() = 0;
    // A PNG of the current frame; false (with a log line) when it cannot be written.
    virtual bool screenshot(const std::string& path) = 0;
    // The window was closed or the app asked to quit.
    virtual bool finished() const = 0;
};
