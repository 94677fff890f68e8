/*
 * Matches the two parallel lists of each PersonalizedAnimation under a root against the state
 * machines behind its animators. The search below the root hands the items one by one to
 * checkItem, which reports and carries on, so one run can list several problems. The objects are
 * only read; the report is the sole output.
 */
#include "app/content_check/touch_triggers_check.h"

#include <algorithm>
#include <string>

#include "app/content_check/content_report.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/state_machine_definition.h"
#include "runtime/objects/object.h"
#include "worlds/common/personalized_animation.h"

namespace {

std::string pathOf(const rt::Object& object)
{
    // Built from the object upwards by prepending each parent, so a Leaf under Panel under Root
    // gives "Root/Panel/Leaf".
    std::string path = object.name();
    for (const rt::Object* up = object.parent(); up; up = up->parent()) path = up->name() + "/" + path;
    return path;
}

bool declaresTrigger(const rt::animation::StateMachineDefinition& machine, const std::string& trigger)
{
    // The kind must match as well as the name: a parameter of another kind with the same name does
    // not count.
    return std::any_of(machine.parameters.begin(), machine.parameters.end(), [&](const rt::animation::Parameter& p) {
        return p.kind == rt::animation::ParameterKind::Trigger && p.name == trigger;
    });
}

void checkItem(const PersonalizedAnimation& item, std::string_view file, ContentReport& report)
{
    const std::string where = "the touchable item " + pathOf(item.object());
    if (item.animators.size() != item.animationsTriggers.size())
        report.error(std::string(file), 0,
                     where + " has " + std::to_string(item.animators.size()) + " animators and " +
                         std::to_string(item.animationsTriggers.size()) + " triggers; they go in pairs");
    // A count mismatch does not end the check: with 3 animators and 2 triggers, pairs 0 and 1 are
    // still looked at.
    const std::size_t pairs = std::min(item.animators.size(), item.animationsTriggers.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        const rt::Animator* animator = item.animators[i].get();
        const std::string& trigger = item.animationsTriggers[i];
        if (!animator) {
            report.error(std::string(file), 0, where + ": animator " + std::to_string(i + 1) + " is none");
        } else if (animator->controller() && !declaresTrigger(*animator->controller(), trigger)) {
            // Filed under the state machine's file, where the declaration is absent, so the item's
            // own file goes into the text. An animator without a controller is passed over.
            report.error(animator->controller()->fileName, 0,
                         "no trigger \"" + trigger + "\", which " + where + " (" + std::string(file) + ") fires");
        }
    }
}

}  // namespace

void checkTouchTriggers(const rt::Object& root, std::string_view file, ContentReport& report)
{
    for (const PersonalizedAnimation* item : root.getComponentsInChildren<PersonalizedAnimation>(true))
        checkItem(*item, file, report);
}
