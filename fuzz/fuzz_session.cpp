/*
 * Sets up the app around one input and takes it down again. The services are reset at both ends,
 * so that an input does not start on what the last one left in them.
 */
#include "fuzz/fuzz_session.h"

#include "bootstrap/register_app_types.h"
#include "core/app_services.h"
#include "fuzz/scratch_resources.h"
#include "runtime/register_types.h"
#include "runtime/resources/scene_source.h"
#include "runtime/services/random.h"

FuzzSession::FuzzSession(int screenWidth, int screenHeight)
{
    rt::registerRuntimeTypes();
    registerAppTypes();
    ResetAppServices();
    rt::RuntimeSettings settings;
    settings.resourcesRoot = ScratchResources::shared().root().string();
    settings.dataFolder = ScratchResources::shared().dataFolder().string();
    settings.screenWidth = screenWidth;
    settings.screenHeight = screenHeight;
    settings.device.screenWidth = screenWidth;
    settings.device.screenHeight = screenHeight;
    runtime_ = std::make_unique<rt::Runtime>(settings);
    // The same input takes the same course every time it runs.
    rt::Random::shared().seed(1);
    rt::installSceneSource(*runtime_);
}

FuzzSession::~FuzzSession()
{
    // The runtime goes first, so that its objects are torn down before the services are reset.
    runtime_.reset();
    ResetAppServices();
}
