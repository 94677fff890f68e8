// Reading state-machine files (format in docs/animation.md).
#include <algorithm>

#include "runtime/animation/detail/animation_files.h"
#include "runtime/animation/detail/callback_factory.h"
#include "runtime/animation/detail/xml_file.h"
#include "runtime/objects/type_info.h"
#include "runtime/scenefiles/detail/xml_values.h"

namespace rt::animation::detail {

namespace {

// Stands for any state in a transition's `from`. readState() refuses it as a name, so it cannot
// mean a real state as well.
constexpr std::string_view kAnyStateName = "*";

// A <field> element's content, as scene files read it.
using scenefiles::detail::readValue;

// Turns one state-machine file into a definition in which transitions refer to states and
// parameters by index. Bad elements are reported and skipped, while the rest is still read. One
// reader serves one read().
class StateMachineReader {
public:
    StateMachineReader(std::string_view xml, std::string_view fileName, const ClipSource& clips, CallbackCheck check)
        : file_(xml, fileName), clips_(clips), check_(check)
    {
    }

    // Fills machine_ step by step; the read methods look up names in what is already there, both
    // to refuse duplicates and to resolve transitions.
    std::shared_ptr<StateMachineDefinition> read()
    {
        pugi::xml_node root = file_.open("stateMachine");
        if (!root) return nullptr;
        machine_ = std::make_shared<StateMachineDefinition>();
        machine_->fileName = file_.fileName();
        file_.checkAttributes(root, {"default"});
        file_.checkChildren(root, {"parameter", "state", "transition"});
        // States and parameters first, so that transitions may name later ones.
        for (pugi::xml_node p : root.children("parameter")) readParameter(p);
        for (pugi::xml_node s : root.children("state")) readState(s);
        // Also reached when the file has states but each one was refused.
        if (machine_->states.empty()) {
            file_.error(root, "a state machine needs at least one <state>; nothing of it plays");
            return nullptr;
        }
        if (pugi::xml_attribute d = root.attribute("default")) {
            // findState() gives a negative index for an unknown name. Index 0 is then a valid
            // fallback, because the list was just found not to be empty.
            machine_->defaultState = machine_->findState(d.value());
            if (machine_->defaultState < 0) {
                file_.error(root, "the default state \"" + std::string(d.value()) + "\" does not exist; \"" +
                                      machine_->states.front().name + "\", the first, is the default");
                machine_->defaultState = 0;
            }
        }
        // Comes last because names are turned into indices on the spot.
        for (pugi::xml_node t : root.children("transition")) readTransition(t);
        // Any-state transitions are looked at before those of the state playing.
        std::stable_partition(machine_->transitions.begin(), machine_->transitions.end(),
                              [](const Transition& t) { return t.from == kAnyState; });
        // Moves the definition out, which leaves machine_ null, so read() cannot be run again for
        // the same result.
        return std::move(machine_);
    }

private:
    // The first declaration of a name wins; later ones are reported and skipped.
    void readParameter(pugi::xml_node element)
    {
        file_.checkAttributes(element, {"name", "type", "value"});
        Parameter parameter;
        parameter.name = element.attribute("name").value();
        std::string_view type = element.attribute("type").value();
        if (parameter.name.empty()) {
            file_.error(element, "a <parameter> needs a name; it is skipped");
            return;
        }
        if (machine_->findParameter(parameter.name) >= 0) {
            file_.error(element, "a parameter \"" + parameter.name + "\" is declared already; this one is skipped");
            return;
        }
        if (type == "bool") {
            parameter.kind = ParameterKind::Bool;
            pugi::xml_attribute v = element.attribute("value");
            if (v && !fields::parseBool(v.value(), parameter.initial))
                file_.error(element,
                            "value expects true or false, found \"" + std::string(v.value()) + "\"; false is used");
        } else if (type == "trigger") {
            // The kind stays at Parameter's default in this branch, and parameterOf() later
            // compares it with the kind asked for.
            if (element.attribute("value")) file_.error(element, "a trigger has no value; it starts unset");
        } else {
            file_.error(element, "type expects trigger or bool, found \"" + std::string(type) + "\"; it is skipped");
            return;
        }
        // The position in this list is the index that transitions and conditions store, so
        // parameters must not be reordered or removed afterwards.
        machine_->parameters.push_back(std::move(parameter));
    }

    // A refused name drops the whole state, and transitions that name it are then skipped too. A
    // bad clip, speed or callback leaves the state in place.
    void readState(pugi::xml_node element)
    {
        file_.checkAttributes(element, {"name", "clip", "speed"});
        file_.checkChildren(element, {"callback"});
        State state;
        state.name = element.attribute("name").value();
        state.line = file_.lineOf(element);
        if (state.name.empty() || state.name == kAnyStateName) {
            file_.error(element, "a <state> needs a name other than \"*\"; it is skipped");
            return;
        }
        if (machine_->findState(state.name) >= 0) {
            file_.error(element, "a state \"" + state.name + "\" is declared already; this one is skipped");
            return;
        }
        state.nameHash = stateNameHash(state.name);
        state.clipPath = element.attribute("clip").value();
        // No clip attribute is a valid state without a clip and gives no message. A path that
        // yields no clip is reported, but the state stays, so that transitions to it still
        // resolve.
        if (!state.clipPath.empty()) {
            state.clip = clips_(state.clipPath);
            if (!state.clip)
                file_.error(element, "the clip \"" + state.clipPath +
                                         "\" is missing or unreadable; the state plays without a clip");
        }
        file_.number(element, "speed", fields::kSpeed, state.speed, "1 is used");
        // Callbacks keep their order in the file.
        for (pugi::xml_node c : element.children("callback"))
            if (CallbackEntry entry; readCallback(c, entry)) state.callbacks.push_back(std::move(entry));
        // As with parameters, the position is the index that transitions and the default state
        // hold.
        machine_->states.push_back(std::move(state));
    }

    // Collects the fields first, then, unless names alone are to be checked, makes the callback
    // once as a trial. On false the entry must be left out.
    bool readCallback(pugi::xml_node element, CallbackEntry& entry)
    {
        entry.type = element.attribute("type").value();
        entry.line = file_.lineOf(element);
        if (entry.type.empty()) {
            file_.error(element, "a <callback> needs a type; it is skipped");
            return false;
        }
        // The short form: each attribute but `type` is a field, so volume="0.5" gives the field
        // volume with the text 0.5. Attribute names are therefore not checked against a fixed list
        // here.
        for (pugi::xml_attribute a : element.attributes())
            if (std::string_view(a.name()) != "type")
                entry.fields.emplace_back(a.name(), FieldValue{a.value(), {}, {}});
        for (pugi::xml_node child : element.children()) {
            // children() also yields nodes that are not elements, such as text, which are passed
            // over without a message.
            if (child.type() != pugi::node_element) continue;
            pugi::xml_attribute name = child.attribute("name");
            // A missing name reads as "", so this one test catches both a missing and an empty
            // name.
            if (std::string_view(child.name()) != "field" || !*name.value()) {
                file_.error(child, "expected <field name=\"..\"> inside a <callback>; it is skipped");
                continue;
            }
            // Added after the attributes, so a field given both ways is assigned from the child
            // element last.
            entry.fields.emplace_back(name.value(), readValue(child, "name"));
        }
        // Returns before the type is looked up, so typeInfo is not set and unknown types or fields
        // go unreported in this mode.
        if (check_ == CallbackCheck::NamesOnly) return true;

        const TypeInfo* type = TypeRegistry::find(entry.type);
        if (!type) {
            file_.error(element, "unknown state callback type \"" + entry.type + "\"; it is skipped");
            return false;
        }
        bool usable = true;
        // Copies, not views: the names reported may point into entry.fields, whose strings are
        // moved about by the erase below.
        std::vector<std::string> badFields;
        // The instance made is dropped at once; only the reports count. An empty field name means
        // the type itself cannot be used, any other name a single field that failed.
        makeCallback(*type, entry.fields, [&](std::string_view field, std::string_view message) {
            file_.error(element, std::string(message) + (field.empty() ? "; it is skipped" : "; it keeps its default"));
            if (field.empty())
                usable = false;
            else
                badFields.emplace_back(field);
        });
        if (!usable) return false;
        // Instances are made without a word later, so what failed here is left out.
        std::erase_if(entry.fields, [&](const auto& f) {
            // Matched by name, so if a field is given twice and one value fails, both entries go
            // and the default stands, as the message says.
            return std::find(badFields.begin(), badFields.end(), f.first) != badFields.end();
        });
        // Set only after the trial succeeded.
        entry.typeInfo = type;
        return true;
    }

    // Nearly any fault in what sets the transition off drops it whole: leaving out just a bad
    // condition would let it happen more often than the file asks.
    void readTransition(pugi::xml_node element)
    {
        file_.checkAttributes(element, {"from", "to", "trigger", "exitTime", "blend", "toSelf"});
        file_.checkChildren(element, {"condition"});
        Transition t;
        t.line = file_.lineOf(element);
        const std::string from = element.attribute("from").value();
        const std::string to = element.attribute("to").value();
        // Returns nothing, so `return skip(..)` reports and leaves in one statement.
        auto skip = [&](const std::string& why) { file_.error(element, why + "; the transition is skipped"); };
        if (from.empty() || to.empty()) return skip("a <transition> needs from and to");
        t.from = from == kAnyStateName ? kAnyState : machine_->findState(from);
        // The name is tested as well as the index, so kAnyState passes whatever its value is.
        if (from != kAnyStateName && t.from < 0) return skip("no state \"" + from + "\" to leave");
        // "*" is refused here like any unknown name, since no state can be called that.
        t.to = machine_->findState(to);
        if (t.to < 0) return skip("no state \"" + to + "\" to enter");

        if (pugi::xml_attribute trigger = element.attribute("trigger")) {
            t.trigger = parameterOf(trigger.value(), ParameterKind::Trigger);
            if (t.trigger < 0) return skip("no trigger \"" + std::string(trigger.value()) + "\" among the parameters");
        }
        for (pugi::xml_node c : element.children("condition")) {
            file_.checkAttributes(c, {"bool", "value"});
            BoolCondition condition;
            const std::string name = c.attribute("bool").value();
            // A condition without a value keeps BoolCondition's default.
            condition.parameter = parameterOf(name, ParameterKind::Bool);
            if (condition.parameter < 0) return skip("no bool \"" + name + "\" among the parameters");
            if (pugi::xml_attribute v = c.attribute("value"); v && !fields::parseBool(v.value(), condition.value))
                return skip("a condition's value expects true or false, found \"" + std::string(v.value()) + "\"");
            t.conditions.push_back(condition);
        }
        if (element.attribute("exitTime")) {
            // Read into a local, so t.exitTime keeps its negative "none" unless the file gives a
            // usable time.
            float exitTime = 0;
            if (!file_.number(element, "exitTime", fields::kPlays, exitTime, "the transition is skipped")) return;
            t.exitTime = exitTime;
        }
        // A bad blend or toSelf is reported but does not cost the transition.
        file_.number(element, "blend", fields::kSeconds, t.blend, "it does not blend");
        if (pugi::xml_attribute self = element.attribute("toSelf")) {
            if (!fields::parseBool(self.value(), t.toSelf))
                file_.error(element, "toSelf expects true or false, found \"" + std::string(self.value()) + "\"");
            if (t.from != kAnyState) file_.error(element, "toSelf is for transitions from \"*\" only; it is ignored");
        }
        // A transition with just from, to and blend ends here: nothing would say when it happens.
        // A negative exit time counts as none.
        if (t.trigger == kNoTrigger && t.conditions.empty() && t.exitTime < 0)
            return skip("a transition needs a trigger, a condition or an exit time");
        machine_->transitions.push_back(std::move(t));
    }

    // A parameter of the other kind counts as not found: a trigger attribute that names a bool
    // gives -1, just as an undeclared name does.
    int parameterOf(std::string_view name, ParameterKind kind) const
    {
        int index = machine_->findParameter(name);
        return index >= 0 && machine_->parameters[index].kind == kind ? index : -1;
    }

    XmlFile file_;
    // A reference, so the function must live as long as the reader; in readStateMachine() the
    // caller's argument outlives the temporary.
    const ClipSource& clips_;
    CallbackCheck check_;
    std::shared_ptr<StateMachineDefinition> machine_;
};

}  // namespace

std::shared_ptr<StateMachineDefinition> readStateMachine(std::string_view xml, std::string_view fileName,
                                                         const ClipSource& clips, CallbackCheck check)
{
    return StateMachineReader(xml, fileName, clips, check).read();
}

}  // namespace rt::animation::detail
