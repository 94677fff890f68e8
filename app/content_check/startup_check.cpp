#include "app/content_check/startup_check.h"

#include "app/content_check/content_report.h"
#include "app/content_check/worlds_check.h"
#include "core/world.h"
#include "navigation/configuration_tests.h"
#include "navigation/home_view_controller.h"
#include "runtime/runtime.h"

namespace {

// The intro plays about 8 s of app time before the home; a start-up that has not reached it by then is stuck.
constexpr double kMostSecondsToHome = 30;
constexpr double kStep = 0.1;
// The home's canvas and world buttons start on the frames after the home scene.
constexpr double kSettleSeconds = 0.5;

bool homeShown(const rt::Runtime& runtime)
{
    const World* current = WorldsManager::GetCurrentWorld();
    return current && current->worldType == WorldType::Home && runtime.findFirstActive<HomeViewController>();
}

}  // namespace

bool checkStartUpAndHome(rt::Runtime& runtime, ContentReport& report)
{
    bool reached = false;
    reportLogOf(report, "Scenes/main.xml", [&] {
        runtime.loadFirstScene("main");
        for (double t = 0; t < kMostSecondsToHome && !reached; t += kStep) {
            runtime.run(kStep);
            reached = homeShown(runtime);
        }
        if (reached) runtime.run(kSettleSeconds);
    });
    if (!reached) {
        report.error("Scenes/main.xml", 0, "the app did not reach the home within 30 s of app time");
        return false;
    }
    checkHome(report);
    return true;
}

void checkHome(ContentReport& report)
{
    reportLogOf(report, "Scenes/home.xml", [] { Tests::RunAll(); });
    checkWorlds(report);
}
