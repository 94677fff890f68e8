/*
 * Turns a state machine into indented text, section by section: parameters, states, transitions
 * and clips. summarize() walks the definition once per section and resolves the stored indices
 * back to names, so every index in it must be valid. The helpers above it format single values or
 * append one curve line to the shared stream. Nothing is changed or loaded; a state whose clip is
 * absent is still listed with the path it names.
 */
#include "runtime/animation/state_machine_summary.h"

#include <iomanip>
#include <set>
#include <sstream>
#include <variant>

namespace rt::animation {

namespace {

std::string seconds(float value)
{
    std::ostringstream out;
    out << value << " s";
    return out.str();
}

// The "(float)" mark tells 1.0f, which the stream prints as "1", from the integer 1. An argument
// of none of the four tested types gives empty text, so the event reads "name()".
std::string argText(const MethodArg& arg)
{
    std::ostringstream out;
    if (const auto* s = std::get_if<std::string>(&arg))
        out << std::quoted(*s);
    else if (const auto* f = std::get_if<float>(&arg))
        out << *f << " (float)";
    else if (const auto* i = std::get_if<int>(&arg))
        out << *i;
    else if (const auto* b = std::get_if<bool>(&arg))
        out << (*b ? "true" : "false");
    return out.str();
}

const char* interpolationName(Interpolation interpolation)
{
    switch (interpolation) {
    case Interpolation::Constant: return "constant";
    case Interpolation::Linear: return "linear";
    case Interpolation::Smooth: return "smooth";
    }
    return "";
}

std::string clipLine(const AnimationClip& clip)
{
    return seconds(clip.length) + (clip.wrap == Wrap::Loop ? ", loops" : ", once");
}

// Text that fills or exceeds the width still gets one space, so columns never run together: at
// width 20, 6 characters get 14 spaces and 25 get one.
void padTo(std::ostringstream& out, const std::string& text, std::size_t width)
{
    out << text << std::string(text.size() < width ? width - text.size() : 1, ' ');
}

// Needs a curve with a property and at least one key, since the first and last key are read
// unconditionally.
void writeCurve(std::ostringstream& out, const ClipCurve& curve)
{
    out << "    curve " << (curve.path.empty() ? "(the object)" : curve.path) << ": "
        << (curve.component.empty() ? "" : curve.component + ".") << curve.property->name;
    const auto& keys = curve.curve.keys();
    out << ", " << keys.size() << (keys.size() == 1 ? " key" : " keys") << " from " << seconds(keys.front().time)
        << " to " << seconds(keys.back().time);
    // A curve with texts lists those in place of its interpolation modes.
    if (!curve.texts.empty()) {
        out << ":";
        for (const std::string& text : curve.texts) out << ' ' << std::quoted(text);
    } else if (curve.property->type != ValueType::Switch) {
        // The set names each mode once, in alphabetical order. The last key is left out because no
        // segment follows it: linear, smooth, linear, constant prints ", linear, smooth".
        std::set<std::string> modes;
        for (std::size_t k = 0; k + 1 < keys.size(); ++k) modes.insert(interpolationName(keys[k].interpolation));
        for (const std::string& mode : modes) out << ", " << mode;
    }
    out << '\n';
}

}  // namespace

std::string summarize(const StateMachineDefinition& machine)
{
    std::ostringstream out;
    out << "State machine " << machine.fileName << "\n\nParameters\n";
    if (machine.parameters.empty()) out << "  (none)\n";
    for (const Parameter& p : machine.parameters) {
        padTo(out, "  " + p.name, 20);
        out << (p.kind == ParameterKind::Trigger ? "trigger"
                : p.initial                      ? "bool, starts true"
                                                 : "bool, starts false")
            << '\n';
    }

    // Relies on the definition having at least one state, with defaultState among them.
    out << "\nStates (default " << machine.states[std::size_t(machine.defaultState)].name << ")\n";
    for (const State& s : machine.states) {
        padTo(out, "  " + s.name, 20);
        // A path without a loaded clip is told apart from a state that names no clip.
        if (s.clip)
            out << "clip " << s.clipPath << " (" << clipLine(*s.clip) << ")";
        else if (!s.clipPath.empty())
            out << "clip " << s.clipPath << " (missing or unreadable)";
        else
            out << "no clip";
        if (s.speed != 1) out << ", speed " << s.speed;
        out << '\n';
        for (const CallbackEntry& c : s.callbacks) {
            out << "                      callback " << c.type;
            for (const auto& [name, value] : c.fields) {
                out << ' ' << name << '=';
                // A field holding items shows only their number; a single value is shown as its
                // quoted text.
                if (value.items.empty())
                    out << std::quoted(value.text);
                else
                    out << '(' << value.items.size() << " items)";
            }
            out << '\n';
        }
    }

    out << "\nTransitions (tried in this order)\n";
    if (machine.transitions.empty()) out << "  (none)\n";
    for (const Transition& t : machine.transitions) {
        // An any-state transition shows "*" as its source: "  * -> jump" is 11 characters, padded
        // with 19 spaces to reach column 30.
        padTo(out,
              "  " + (t.from == kAnyState ? std::string("*") : machine.states[std::size_t(t.from)].name) + " -> " +
                  machine.states[std::size_t(t.to)].name,
              30);
        // The parts are joined by commas and may all be missing, which leaves the column empty. A
        // trigger "go" with exit time 1 and blend 0.25 reads "trigger go, exit time 1, blend 0.25
        // s".
        std::string when;
        auto add = [&](const std::string& part) { when += (when.empty() ? "" : ", ") + part; };
        if (t.trigger != kNoTrigger) add("trigger " + machine.parameters[std::size_t(t.trigger)].name);
        for (const BoolCondition& c : t.conditions)
            add(machine.parameters[std::size_t(c.parameter)].name + (c.value ? " = true" : " = false"));
        // Zero is a real exit time and is shown; only negative values mean none.
        if (t.exitTime >= 0) {
            std::ostringstream exit;
            exit << "exit time " << t.exitTime;
            add(exit.str());
        }
        if (t.blend > 0) add("blend " + seconds(t.blend));
        if (t.toSelf) add("may restart its target");
        out << when << '\n';
    }

    out << "\nClips\n";
    // Keyed by pointer, so a clip shared by several states is written once, where the first of
    // them comes.
    std::set<const AnimationClip*> shown;
    for (const State& s : machine.states) {
        if (!s.clip || !shown.insert(s.clip.get()).second) continue;
        out << "  " << s.clip->fileName << ": " << clipLine(*s.clip) << '\n';
        for (const ClipCurve& curve : s.clip->curves) writeCurve(out, curve);
        for (const ClipEvent& e : s.clip->events)
            out << "    event at " << seconds(e.time) << ": " << e.method << '(' << argText(e.arg) << ")\n";
    }
    if (shown.empty()) out << "  (none)\n";
    return out.str();
}

}  // namespace rt::animation
