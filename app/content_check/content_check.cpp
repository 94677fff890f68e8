/*
 * Runs the whole content check and turns its result into an exit code. checkContent starts a
 * headless session on the given resources with a temporary settings folder, then runs the
 * start-up, scene, animation and language checks in that order, all filling one report. The app's
 * services are reset before and after, so no state passes from one run to the next through them.
 * runContentCheck prints the report and counts its problems.
 */
#include "app/content_check/content_check.h"

#include <random>
#include <string>

#include "app/content_check/animation_files_check.h"
#include "app/content_check/crafts_check.h"
#include "app/content_check/pins_check.h"
#include "app/content_check/scene_files_check.h"
#include "app/content_check/startup_check.h"
#include "app/options.h"
#include "app/session.h"
#include "bootstrap/initialize_corvane.h"
#include "core/app_services.h"

namespace {

// A stored-settings folder of the check's own, so that it neither reads nor changes the user's.
class ScratchFolder {
public:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() / ("orbilo-check-" + std::to_string(std::random_device()())))
    {
        // Clears a folder of the same name should one be left over, so the check starts without
        // stored settings.
        std::filesystem::remove_all(path_);
    }
    ~ScratchFolder()
    {
        // The error code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

ContentReport checkContent(const std::filesystem::path& resources)
{
    ContentReport report;
    // Declared ahead of the session, which lives inside the lambda below, so the folder is removed
    // only after the session has ended.
    ScratchFolder data;
    Options options;
    options.headless = true;
    options.resources = resources.string();
    options.dataDir = data.path().string();
    options.settings.emplace_back("language", "en");
    ResetAppServices();
    reportLogOf(report, "content", [&] {
        Session session(options);
        if (!checkStartUpAndHome(session.runtime(), report)) {
            // Without the first scene's bootstrap the texts and pins are read here, so their checks still run.
            ConfigureOrbilo();
            OneClassToRuleThemAll::InitializeAll(true);
        }
        checkSceneFiles(resources, report);
        checkAnimationFiles(resources, report);
        reportLogOf(report, "Data/Languages", [&] {
            // The pins come first: the crafts check returns without a word when no pins are loaded
            // and relies on this one to report it.
            checkPins(report);
            checkCraftsSheets(report);
        });
    });
    ResetAppServices();
    return report;
}

int runContentCheck(const std::filesystem::path& resources, std::ostream& out, std::ostream& summary)
{
    const ContentReport report = checkContent(resources);
    report.print(out);
    out.flush();  // the summary after the lines, when both go to one terminal
    int errors = 0;
    // The comparison adds 1 for an error and 0 otherwise; the rest count as warnings, so 5
    // problems with 2 errors give 3 warnings and the result 1.
    for (const ContentProblem& problem : report.problems()) errors += problem.level == rt::LogLevel::Error;
    const int warnings = int(report.problems().size()) - errors;
    summary << "orbilo check: " << errors << " error(s), " << warnings << " warning(s) in " << resources.string()
            << '\n';
    return errors > 0 ? 1 : 0;
}
