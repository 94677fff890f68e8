/*
 * Collects the problems of a check run and prints them one per line. They arrive directly through
 * error and warning, or from captured log lines that fromLog takes apart; both ways end in add,
 * which drops repeats and keeps the order of first arrival. The free functions serve the
 * individual checks: they find line numbers, capture the log around a step and list resource
 * files.
 */
#include "app/content_check/content_report.h"

#include <algorithm>
#include <cctype>
#include <charconv>

std::string ContentProblem::text() const
{
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line);
    out += ": ";
    out += rt::levelName(level);
    out += ": ";
    out += what;
    return out;
}

void ContentReport::error(std::string file, int line, std::string what)
{
    add({rt::LogLevel::Error, std::move(file), line, std::move(what)});
}

void ContentReport::warning(std::string file, int line, std::string what)
{
    add({rt::LogLevel::Warning, std::move(file), line, std::move(what)});
}

void ContentReport::add(ContentProblem problem)
{
    // A fault met on several paths (a language file read for each language change) is one line.
    const bool known = std::any_of(problems_.begin(), problems_.end(), [&](const ContentProblem& p) {
        // All four values must match, so the same text on another line or at another level stays a
        // problem of its own.
        return p.level == problem.level && p.file == problem.file && p.line == problem.line && p.what == problem.what;
    });
    if (!known) problems_.push_back(std::move(problem));
}

void ContentReport::fromLog(const rt::LogCapture::Line& logLine, std::string_view file)
{
    if (logLine.level == rt::LogLevel::Info) return;
    const std::string_view text = logLine.text;
    // "<file>:<line>: <what>": a file name, a colon, digits, a colon and a space.
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos && colon > 0) {
        std::size_t digitsEnd = colon + 1;
        while (digitsEnd < text.size() && std::isdigit(static_cast<unsigned char>(text[digitsEnd]))) ++digitsEnd;
        int line = 0;
        const auto [end, failed] = std::from_chars(text.data() + colon + 1, text.data() + digitsEnd, line);
        // A number too large for int makes from_chars fail, and the whole text is then kept as a
        // plain one.
        if (digitsEnd > colon + 1 && failed == std::errc() && text.substr(digitsEnd, 2) == ": ") {
            add({logLine.level, std::string(text.substr(0, colon)), line, std::string(text.substr(digitsEnd + 2))});
            return;
        }
    }
    add({logLine.level, std::string(file), 0, std::string(text)});
}

bool ContentReport::hasErrors() const
{
    return std::any_of(problems_.begin(), problems_.end(),
                       [](const ContentProblem& p) { return p.level == rt::LogLevel::Error; });
}

void ContentReport::print(std::ostream& out) const
{
    for (const ContentProblem& problem : problems_) out << problem.text() << '\n';
}

int lineOf(std::string_view text, std::string_view needle)
{
    const std::size_t at = text.find(needle);
    if (at == std::string_view::npos) return 0;
    return int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n')) + 1;
}

void reportLogOf(ContentReport& report, std::string_view file, const std::function<void()>& step)
{
    rt::LogCapture capture;
    step();
    // Read only after the step has returned, so problems the step adds directly stand ahead of
    // those it logged.
    for (const rt::LogCapture::Line& line : capture.lines()) report.fromLog(line, file);
}

std::vector<std::string> xmlResources(const std::filesystem::path& root, std::string_view folder)
{
    std::vector<std::string> found;
    std::error_code failed;
    const std::filesystem::path start = root / folder;
    if (!std::filesystem::is_directory(start, failed)) return found;
    // The error code overloads end the walk on a failure without throwing; what was found until
    // then is returned.
    for (auto it = std::filesystem::recursive_directory_iterator(start, failed);
         !failed && it != std::filesystem::recursive_directory_iterator(); it.increment(failed)) {
        if (!it->is_regular_file() || it->path().extension() != ".xml") continue;
        // With the root "content", "content/Scenes/home.xml" becomes "Scenes/home", with forward
        // slashes on every platform.
        std::filesystem::path relative = it->path().lexically_relative(root);
        relative.replace_extension();
        found.push_back(relative.generic_string());
    }
    // Directory order is unspecified, so sorting keeps the report the same from run to run.
    std::sort(found.begin(), found.end());
    return found;
}
