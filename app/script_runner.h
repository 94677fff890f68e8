// Runs a session script: one command a line, acting at the current simulated
// time (blank lines and "#" comments skipped). Screen coordinates in scripts
// count pixels from the top-left corner. See README "Scripted sessions".
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

class Host;
class LogHistory;
namespace rt {
class Runtime;
class Object;
}  // namespace rt

class ScriptRunner {
public:
    ScriptRunner(rt::Runtime& runtime, Host& host, const LogHistory& log);

    // 0 when every line ran and held; 1 at the first failing line, which is
    // printed as an error.
    int run(std::istream& script, std::string_view scriptName);

private:
    bool execute(const std::vector<std::string>& words, const std::string& line, std::string& failure);
    void frames(int count);
    int framesFor(double seconds) const;
    bool tapAt(float x, float y);
    bool dragBetween(float x1, float y1, float x2, float y2, double seconds);
    bool objectPoint(const std::string& path, float& x, float& y, std::string& failure);

    rt::Runtime& runtime_;
    Host& host_;
    const LogHistory& log_;
    bool quit_ = false;
};

// The object at a path "A/B/C" whose first name may be anywhere in a loaded
// scene (or a bare name anywhere), active or not; none when there is none.
rt::Object* findAnyObject(rt::Runtime& runtime, std::string_view path);
