/*
 * Gathers what a run has reached by sampling the app's current state. Each look() adds to three
 * sets, so looking again at the same things changes nothing, and summary() turns the sets into one
 * line.
 */
#include "app/monkey_reach.h"

#include "core/app_manager.h"
#include "core/world.h"
#include "navigation/world_scene_controller.h"
#include "panels/credits_modal_panel_manager.h"
#include "panels/parental_modal_panel_manager.h"
#include "runtime/runtime.h"

namespace {
// The set is sorted, so the same names give the same text whatever order they were reached in.
std::string joined(const std::set<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "none" : text;
}
}  // namespace

void MonkeyReach::look(rt::Runtime& runtime)
{
    if (const World* world = WorldsManager::GetCurrentWorld()) worlds_.insert(world->name);
    // A pin counts only while a pop-up is open; being the last one touched is not enough.
    if (AppManager::globalState == GlobalState::PopUpOpen)
        if (WorldSceneController* controller = runtime.findFirstActive<WorldSceneController>())
            if (controller->lastPinTouched) pins_.insert(controller->lastPinTouched->id);
    if (runtime.findFirstActive<ParentalModalPanelManager>()) panels_.insert("parental gate");
    if (runtime.findFirstActive<CreditsModalPanelManager>()) panels_.insert("credits");
}

std::string MonkeyReach::summary() const
{
    return "worlds " + joined(worlds_) + "; " + std::to_string(pins_.size()) + " pins (" + joined(pins_) +
           "); panels " + joined(panels_);
}
