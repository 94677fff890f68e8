#include <sstream>
#include <string>
#include <string_view>

#include "app/headless_host.h"
#include "app/log_history.h"
#include "app/options.h"
#include "app/script_runner.h"
#include "app/session.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/scratch_resources.h"
#include "runtime/rendering/renderer.h"

namespace {

// Four seconds of app time at most: a script that waits longer is cut short,
// so that one input takes a bounded time.
constexpr int kFrameBudget = 240;

// The headless host, with a frame budget, and screenshots drawn but never
// written: a script names any file it likes.
class BudgetHost final : public Host {
public:
    BudgetHost(rt::Runtime& runtime, const Options& options) : headless_(runtime, options) {}
    void frame() override
    {
        ++frames_;
        headless_.frame();
    }
    bool screenshot(const std::string&) override
    {
        headless_.draw();
        return true;
    }
    bool finished() const override { return frames_ >= kFrameBudget || headless_.finished(); }

private:
    HeadlessHost headless_;
    int frames_ = 0;
};

}  // namespace

void fuzzScripts(std::string_view input)
{
    ScratchResources& scratch = ScratchResources::shared();
    auto overlay = scratch.lay({});
    Options options;
    options.headless = true;
    options.resources = scratch.root().string();
    options.dataDir = scratch.dataFolder().string();
    options.seed = 1;
    LogHistory log;
    Session session(options);
    BudgetHost host(session.runtime(), options);
    session.start();
    std::istringstream script{std::string(input)};
    ScriptRunner(session.runtime(), host, log).run(script, "fuzz.script");
}
