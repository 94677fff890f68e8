// What `orbilo check` found: one problem a line, "<file>:<line>: <level>:
// <what>", the line left out where a file has no line (a missing file, a
// world of the registry).
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/log/log.h"

struct ContentProblem {
    rt::LogLevel level = rt::LogLevel::Error;
    std::string file;  // a resource path with its extension, or a name the author knows
    int line = 0;      // from 1; 0 when the problem has no line
    std::string what;

    std::string text() const;
};

class ContentReport {
public:
    void error(std::string file, int line, std::string what);
    void warning(std::string file, int line, std::string what);
    // A runtime log line: "<file>:<line>: <what>" as the file readers write them, or
    // a plain text, which is put on `file`.
    void fromLog(const rt::LogCapture::Line& logLine, std::string_view file);

    const std::vector<ContentProblem>& problems() const { return problems_; }
    bool hasErrors() const;
    void print(std::ostream& out) const;

private:
    void add(ContentProblem problem);

    std::vector<ContentProblem> problems_;
};

// The line (from 1) of the first `needle` in `text`; 0 when it is not there.
int lineOf(std::string_view text, std::string_view needle);

// Runs `step` and adds what it logged (warnings and errors), a plain line put on `file`.
void reportLogOf(ContentReport& report, std::string_view file, const std::function<void()>& step);

// The ".xml" files below `folder` of the resources at `root`, as resource paths
// ("Prefabs/Canvas/GameOver", no extension), sorted; none when the folder is absent.
std::vector<std::string> xmlResources(const std::filesystem::path& root, std::string_view folder);
