#include <string>

#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_session.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/scratch_resources.h"
#include "runtime/camera/camera.h"
#include "runtime/input/input.h"
#include "runtime/rendering/renderer.h"
#include "runtime/resources/resources.h"
#include "runtime/ui/ui_drawing.h"

namespace {

// Enough for every component to start, a touch to land and animations to move.
constexpr int kLiveFrames = 6;
constexpr std::string_view kTemplatePath = "Prefabs/Fuzz/Fuzz";
constexpr std::string_view kSceneName = "fuzz";

// The stage the file is added to: a main camera looking at the origin, as the
// app's first scene has.
bool buildStage(rt::Scene& scene)
{
    rt::Object& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.setLocalPosition({0, 0, -10});
    camera.addComponent<rt::Camera>();
    return true;
}

}  // namespace

void fuzzScenes(std::string_view input)
{
    FuzzFiles files = splitFuzzFiles(input);
    const bool isTemplate = xmlRootName(files.main) == "template";
    const std::string ownPath = isTemplate ? std::string(kTemplatePath) : "Scenes/" + std::string(kSceneName);
    files.others.insert(files.others.begin(), {ownPath + ".xml", files.main});
    auto overlay = ScratchResources::shared().lay(files.others);

    FuzzSession session;
    rt::Runtime& runtime = session.runtime();
    auto renderer = rt::Renderer::createHeadless(runtime);
    rt::ui::addCanvasOverlay(*renderer);
    runtime.registerScene("stage", buildStage);
    runtime.loadFirstScene("stage");
    if (isTemplate) {
        if (const rt::Object* original = runtime.resources().loadTemplate(kTemplatePath))
            runtime.instantiate(*original);
    } else {
        runtime.loadSceneAtOnce(std::string(kSceneName));
    }
    const rt::Vec2 middle{FuzzSession::kScreenWidth / 2.0f, FuzzSession::kScreenHeight / 2.0f};
    for (int frame = 0; frame < kLiveFrames; ++frame) {
        if (frame == 2) runtime.input().queue(rt::InputEvent::touchDown(0, middle));
        if (frame == 3) runtime.input().queue(rt::InputEvent::touchUp(0, middle));
        runtime.step();
    }
    // Leaving must hold up as well as arriving.
    if (!isTemplate) runtime.unloadScene(kSceneName);
    runtime.releaseUnusedResources();
    runtime.step();
}
