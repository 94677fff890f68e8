// The kill test of the stored settings: starts tests/tools/settings_writer,
// lets it save for a random moment and stops it with SIGKILL, which may land
// anywhere in a write. After each kill the file must be complete and hold the
// last value the writer acknowledged or the one it had in flight, and a reload
// must read that value, remove the temporary file of the dead writer and set
// nothing aside.
//
//   settings_kill_test --writer PATH --folder DIR --kills N [--seed S]
//   settings_kill_test --writer PATH --folder DIR --two-processes N [--seed S]
//
// With --two-processes, one writer saves without a pause while this process
// opens the same stored settings N times, as a second app on the same data
// folder would: the writer must never fail a save, and each opening must read
// a complete, never decreasing value.
//
// The folder is emptied first. Prints the figures and exits with 0 when every
// check held, 1 otherwise. POSIX only (fork, exec, kill, poll).
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/log/log.h"
#include "runtime/persistence/detail/settings_text.h"
#include "runtime/persistence/settings_store.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "counter";
// Long enough for a slow machine under a full parallel test run; only a
// writer that stopped answering waits this long.
constexpr int kFirstValueTimeoutMs = 20000;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "settings_kill_test: %s\n", what.c_str());
    std::exit(1);
}

// A running settings_writer whose standard output comes through a pipe.
class Writer {
public:
    Writer(const std::string& program, const fs::path& folder)
    {
        int ends[2];
        if (pipe(ends) != 0) fail("cannot make a pipe");
        pid_ = fork();
        if (pid_ < 0) fail("cannot start the writer");
        if (pid_ == 0) {
            dup2(ends[1], STDOUT_FILENO);
            close(ends[0]);
            close(ends[1]);
            execl(program.c_str(), program.c_str(), folder.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        out_ = ends[0];
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer()
    {
        if (pid_ > 0) stop();
        close(out_);
    }

    // Waits for the first acknowledged value: the writer has read the store
    // and saves in its loop.
    void waitForFirstValue()
    {
        while (lastValue_ == std::nullopt) {
            pollfd wait{out_, POLLIN, 0};
            if (poll(&wait, 1, kFirstValueTimeoutMs) <= 0) fail("the writer printed no value");
            if (!readSome()) fail("the writer ended before its first value (" + describe(waitForEnd()) + ")");
        }
    }

    // SIGKILL, then every value it printed before it died.
    void stop()
    {
        kill(pid_, SIGKILL);
        const int status = waitForEnd();
        while (readSome()) {
        }
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
            fail("the writer ended by itself (" + describe(status) + "); its log is above");
    }

    bool hasEnded()
    {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
        pid_ = -1;
        std::fprintf(stderr, "settings_kill_test: the writer ended (%s)\n", describe(status).c_str());
        return true;
    }

    std::optional<int> lastValue() const { return lastValue_; }
    int valuesPrinted() const { return valuesPrinted_; }

private:
    int waitForEnd()
    {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

    static std::string describe(int status)
    {
        if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
        if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
        return "status " + std::to_string(status);
    }

    // False at the end of the output.
    bool readSome()
    {
        char chunk[4096];
        const ssize_t got = read(out_, chunk, sizeof chunk);
        if (got <= 0) return false;
        pending_.append(chunk, std::size_t(got));
        for (std::size_t end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
            lastValue_ = std::stoi(pending_.substr(0, end));
            ++valuesPrinted_;
            pending_.erase(0, end + 1);
        }
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
    std::optional<int> lastValue_;
    int valuesPrinted_ = 0;
};

std::string readWhole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value in the file as it lies on disk, which must be a complete file.
int valueOnDisk(const fs::path& file)
{
    if (!fs::exists(file)) return 0;  // no save reached its rename yet
    rt::Result<rt::detail::StoredValues> parsed = rt::detail::parseSettingsText(readWhole(file));
    if (!parsed) fail("the settings file is torn: " + parsed.problem().message);
    auto found = parsed->find(kKey);
    if (found == parsed->end() || !std::holds_alternative<int>(found->second))
        fail("the settings file has no whole-number counter");
    return std::get<int>(found->second);
}

// The files beside the settings file: temporaries, set-aside copies.
std::vector<std::string> othersIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "settings.txt") names.push_back(entry.path().filename().string());
    return names;
}

// Opens the stored settings as the app does and returns the counter; fails on
// any error the store logs.
int reload(const fs::path& folder)
{
    rt::LogCapture log;
    rt::SettingsStore store(folder);
    for (const rt::LogCapture::Line& line : log.lines())
        if (line.level == rt::LogLevel::Error) fail("reloading logged an error: " + line.text);
    return store.getInt(kKey);
}

struct Options {
    std::string writer;
    fs::path folder;
    int kills = 0;
    int openings = 0;
    unsigned seed = 1;
};

Options parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--writer")
            o.writer = value;
        else if (name == "--folder")
            o.folder = value;
        else if (name == "--kills")
            o.kills = std::atoi(value);
        else if (name == "--two-processes")
            o.openings = std::atoi(value);
        else if (name == "--seed")
            o.seed = unsigned(std::strtoul(value, nullptr, 10));
        else
            fail("unknown option " + std::string(name));
    }
    if (o.writer.empty() || o.folder.empty() || (o.kills <= 0) == (o.openings <= 0))
        fail("usage: settings_kill_test --writer PATH --folder DIR (--kills N | --two-processes N) [--seed S]");
    return o;
}

void killTest(const Options& o)
{
    std::mt19937 random(o.seed);
    // Most kills land inside a write, which takes most of the writer's time
    // (its flushes to storage); up to a few milliseconds spreads them over
    // several writes.
    std::uniform_int_distribution<int> pauseMicroseconds(0, 3000);
    int stored = 0;
    int heldTheValueInFlight = 0;
    int leftATemporaryFile = 0;
    long long valuesAcknowledged = 0;
    for (int kill = 1; kill <= o.kills; ++kill) {
        const std::string where = "kill " + std::to_string(kill) + ": ";
        Writer writer(o.writer, o.folder);
        writer.waitForFirstValue();
        usleep(useconds_t(pauseMicroseconds(random)));
        writer.stop();
        const int acknowledged = *writer.lastValue();
        valuesAcknowledged += writer.valuesPrinted();
        if (acknowledged <= stored) fail(where + "the writer did not start after the stored value");

        const fs::path file = o.folder / "settings.txt";
        const int onDisk = valueOnDisk(file);
        if (onDisk != acknowledged && onDisk != acknowledged + 1)
            fail(where + "the file holds " + std::to_string(onDisk) + " after " + std::to_string(acknowledged) +
                 " was acknowledged");
        if (onDisk == acknowledged + 1) ++heldTheValueInFlight;
        if (!othersIn(o.folder).empty()) ++leftATemporaryFile;

        const int reloaded = reload(o.folder);
        if (reloaded != onDisk) fail(where + "a reload read " + std::to_string(reloaded));
        if (!othersIn(o.folder).empty()) fail(where + "left beside the settings file: " + othersIn(o.folder).front());
        stored = onDisk;
    }
    std::printf(
        "settings kill test: %d kills, %d reloads checked, %d held the value in flight, %d kills left a "
        "temporary file (removed by the reload), %lld values acknowledged\n",
        o.kills, o.kills, heldTheValueInFlight, leftATemporaryFile, valuesAcknowledged);
}

void twoProcessesTest(const Options& o)
{
    Writer writer(o.writer, o.folder);
    writer.waitForFirstValue();
    int previous = 0;
    for (int opening = 1; opening <= o.openings; ++opening) {
        const int value = reload(o.folder);
        if (value < previous)
            fail("opening " + std::to_string(opening) + " read " + std::to_string(value) + " after " +
                 std::to_string(previous));
        previous = value;
        if (writer.hasEnded()) fail("the writer failed after " + std::to_string(opening) + " openings");
    }
    writer.stop();
    std::printf("settings two-process test: %d openings beside a writer that acknowledged %d saves, none failed\n",
                o.openings, writer.valuesPrinted());
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        const Options options = parse(argc, argv);
        std::error_code ignored;
        fs::remove_all(options.folder, ignored);
        fs::create_directories(options.folder);
        const auto start = std::chrono::steady_clock::now();
        if (options.kills > 0)
            killTest(options);
        else
            twoProcessesTest(options);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("in %.2f s (seed %u)\n", took.count(), options.seed);
        fs::remove_all(options.folder, ignored);
        return 0;
    } catch (const std::exception& e) {
        fail(e.what());  // a garbled value from the writer, a folder that cannot be made
    }
}
