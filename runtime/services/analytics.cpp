/*
 * Keeps each event in memory, mirrors it to the run's log and, when there is a data folder, adds
 * it to a file. send() drives this: it stores the event, renders it with eventLine(), whose
 * strings are escaped by appendJsonString(), and passes it to append(). The file is opened and
 * closed for each event, so no handle is held between calls.
 */
#include "runtime/services/analytics.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "runtime/log/log.h"

namespace rt {

namespace {
// Escapes newlines among others, so a value can't split an event over two lines. Bytes from 0x20
// up, UTF-8 sequences included, pass unchanged.
void appendJsonString(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += kHex[(c >> 4) & 0x0f];
                out += kHex[c & 0x0f];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

std::string eventLine(const AnalyticsEvent& event)
{
    std::string line = "{\"event\":";
    appendJsonString(line, event.name);
    line += ",\"parameters\":{";
    for (std::size_t i = 0; i < event.parameters.size(); ++i) {
        if (i > 0) line += ',';
        appendJsonString(line, event.parameters[i].name);
        line += ':';
        appendJsonString(line, event.parameters[i].value);
    }
    line += "}}\n";
    return line;
}
}  // namespace

Analytics::Analytics(const std::filesystem::path& dataFolder)
{
    if (!dataFolder.empty()) logFile_ = dataFolder / "analytics.log";
}

void Analytics::send(std::string name, std::vector<AnalyticsParameter> parameters)
{
    events_.push_back({std::move(name), std::move(parameters)});
    // In the run's log too, so that a session script can follow what was reported and when.
    std::string line = eventLine(events_.back());
    // The line ends in a newline meant for the file; the log message goes without it.
    line.pop_back();
    log::info("Analytics event " + line);
    if (!logFile_.empty()) append(events_.back());
}

void Analytics::append(const AnalyticsEvent& event) const
{
    std::error_code ignored;
    // The result can be ignored because fopen fails next if the folder is still absent.
    std::filesystem::create_directories(logFile_.parent_path(), ignored);
    std::string line = eventLine(event);
    // One write of a whole line per event: a crash can cut off at most the last line.
    std::FILE* out = std::fopen(logFile_.string().c_str(), "ab");
    bool written = out && std::fwrite(line.data(), 1, line.size(), out) == line.size();
    // The flush stands before "&& written" so that it runs even after a short write.
    if (out) written = std::fflush(out) == 0 && written;
    if (out && std::fclose(out) != 0) written = false;
    if (!written)
        log::error("Analytics: cannot append the event \"" + event.name + "\" to \"" + logFile_.string() +
                   "\": " + std::strerror(errno));
}

}  // namespace rt
