// Reading clip files (format in docs/animation.md).
#include <algorithm>

#include "runtime/animation/detail/animation_files.h"
#include "runtime/animation/detail/no_file_objects.h"
#include "runtime/animation/detail/xml_file.h"

namespace rt::animation::detail {

namespace {

// An unknown or empty word leaves `out` as it was, so callers put their fallback there first.
bool parseInterpolation(std::string_view text, Interpolation& out)
{
    if (text == "constant")
        out = Interpolation::Constant;
    else if (text == "linear")
        out = Interpolation::Linear;
    else if (text == "smooth")
        out = Interpolation::Smooth;
    else
        return false;
    return true;
}

// A key's value as its property's type writes it, or what was expected.
Result<void> parseValue(ValueType type, std::string_view text, Channels& out)
{
    // On failure the Problem holds only what was expected; readCurve() builds the full message
    // around it.
    float f[3] = {0, 0, 0};
    switch (type) {
    case ValueType::Number:
        if (fields::parseFloat(text, out[0])) return {};
        return Problem{"a number"};
    case ValueType::Vector:
        if (fields::parseFloats(text, f, 3)) {
            out = {f[0], f[1], f[2], 0};
            return {};
        }
        return Problem{"three numbers \"x y z\""};
    case ValueType::Angles:
        // The three-number form is tried first. A lone "45" then becomes {0, 0, 45, 0}, a turn
        // about z.
        if (fields::parseFloats(text, f, 3)) {
            out = {f[0], f[1], f[2], 0};
            return {};
        }
        if (fields::parseFloats(text, f, 1)) {
            out = {0, 0, f[0], 0};
            return {};
        }
        return Problem{"degrees \"z\" or \"x y z\""};
    // Colours go through the field parser, so clips accept the notations that component fields do.
    // It asks for a context, but a colour refers to no object, so the empty one will do.
    case ValueType::Color: {
        FieldValue value;
        value.text = std::string(text);
        Color color;
        NoFileObjects none;
        if (FieldTraits<Color>::parse(value, color, none)) {
            out = {color.r, color.g, color.b, color.a};
            return {};
        }
        return Problem{"a colour \"#RRGGBB\", \"#RRGGBBAA\" or \"r g b a\""};
    }
    case ValueType::Switch: {
        bool on = false;
        if (fields::parseBool(text, on)) {
            // A switch is stored as 1 or 0 in the first channel, since keys hold nothing but
            // channels.
            out[0] = on ? 1.0f : 0.0f;
            return {};
        }
        return Problem{"true or false"};
    }
    // Any text is valid, even an empty one. Nothing is written to `out` here; readCurve() puts the
    // text's index there.
    case ValueType::Text: return {};
    }
    return Problem{"a value of a known type"};
}

// Turns one clip file into an AnimationClip. Problems are reported through file_ and cost the
// smallest part they touch: a bad key loses that key, a curve left without keys loses the curve.
// Only a file that does not open as a <clip> gives no clip at all.
class ClipReader {
public:
    ClipReader(std::string_view xml, std::string_view fileName) : file_(xml, fileName) {}

    // The order matters: curves and events first, then the length that follows from them, then the
    // events that fit that length, and last the wrap mode, which depends on the final length.
    std::shared_ptr<AnimationClip> read()
    {
        pugi::xml_node root = file_.open("clip");
        if (!root) return nullptr;
        auto clip = std::make_shared<AnimationClip>();
        clip->fileName = file_.fileName();
        file_.checkAttributes(root, {"length", "wrap"});
        file_.checkChildren(root, {"curve", "event"});
        for (pugi::xml_node curve : root.children("curve")) readCurve(curve, *clip);
        // Events wait here because the length that decides whether they are kept is not known yet.
        // Their elements stay with them so that a late error can still name its place.
        std::vector<std::pair<ClipEvent, pugi::xml_node>> events;
        for (pugi::xml_node element : root.children("event"))
            if (ClipEvent event; readEvent(element, event)) events.emplace_back(std::move(event), element);

        // Without a length the clip ends at its last key or event.
        for (const ClipCurve& curve : clip->curves)
            clip->length = std::max(clip->length, curve.curve.keys().back().time);
        // With the last key at 2 s and an event at 2.5 s, the length becomes 2.5. If the file then
        // says length="2", the event is dropped below.
        for (const auto& [event, element] : events) clip->length = std::max(clip->length, event.time);
        // Read after the derived length is in place, as that is what the message promises when the
        // attribute is bad.
        file_.number(root, "length", fields::kClipLength, clip->length, "the clip ends at its last key or event");
        for (auto& [event, element] : events) {
            // An event exactly at the end is kept.
            if (event.time > clip->length)
                file_.error(element, "the event lies past the clip's length and would never happen; it is skipped");
            else
                clip->events.push_back(std::move(event));
        }

        if (pugi::xml_attribute wrap = root.attribute("wrap")) {
            std::string_view text = wrap.value();
            if (text == "loop")
                clip->wrap = Wrap::Loop;
            else if (text != "once")
                file_.error(root, "wrap expects once or loop, found \"" + std::string(text) + "\"; it plays once");
        }
        // Tested on the final length, because one derived from keys and events has not been
        // through the attribute's range check. It must follow the reading of wrap, which it may
        // undo.
        if (clip->wrap == Wrap::Loop && !fields::kClipLength.holds(clip->length)) {
            file_.error(root, "a looping clip needs a length " + fields::kClipLength.text() + " s; it plays once");
            clip->wrap = Wrap::Once;
        }
        // Stable, so events with the same time keep their order in the file.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        return clip;
    }

private:
    // Adds the curve to the clip only at the very end, once it has a known property and at least
    // one key. read() relies on this when it calls back() on the keys.
    void readCurve(pugi::xml_node element, AnimationClip& clip)
    {
        file_.checkAttributes(element, {"path", "component", "property", "interpolation"});
        file_.checkChildren(element, {"key"});
        ClipCurve curve;
        curve.path = element.attribute("path").value();
        curve.component = element.attribute("component").value();
        const std::string property = element.attribute("property").value();
        // Kept in the curve so that ClipBinding can name the place in the file when a target is
        // not found later.
        curve.line = file_.lineOf(element);
        if (property.empty()) {
            file_.error(element, "a <curve> needs a property; it is skipped");
            return;
        }
        // An empty component means a property of the object itself, looked up under the empty
        // component name. ClipBinding follows the same convention when it picks what to write to.
        curve.property =
            curve.component.empty() ? findProperty("", property) : resolveProperty(curve.component, property);
        if (!curve.property) {
            file_.error(element, curve.component.empty()
                                     ? "objects have no animatable property \"" + property +
                                           "\" (localPosition, localEulerAngles, localScale, active); it is skipped"
                                     : "component \"" + curve.component + "\" has no animatable property \"" +
                                           property + "\"; it is skipped");
            return;
        }
        const ValueType type = curve.property->type;
        // Switches and texts have nothing between two values: they always step.
        const bool steps = type == ValueType::Switch || type == ValueType::Text;
        // The curve's interpolation is the default for its keys. A bad word leaves linear here,
        // because parseInterpolation() does not write on failure.
        Interpolation fallback = Interpolation::Linear;
        if (pugi::xml_attribute a = element.attribute("interpolation"); a && !parseInterpolation(a.value(), fallback))
            file_.error(element, "interpolation expects constant, linear or smooth, found \"" + std::string(a.value()) +
                                     "\"; linear is used");

        std::vector<CurveKey> keys;
        for (pugi::xml_node k : element.children("key")) {
            file_.checkAttributes(k, {"time", "value", "interpolation"});
            CurveKey key;
            // For stepped types the key stays constant whatever the file says; the short-circuit
            // below then leaves the key's own attribute unparsed and unreported.
            key.interpolation = steps ? Interpolation::Constant : fallback;
            // A missing time gets its own message here, before number() judges the value.
            if (!k.attribute("time")) {
                file_.error(k, "a <key> needs a time; it is skipped");
                continue;
            }
            if (!file_.number(k, "time", fields::kSeconds, key.time, "the key is skipped")) continue;
            // A missing attribute reads as "", so a text key without a value is an empty text.
            const char* text = k.attribute("value").value();
            if (Result<void> parsed = parseValue(type, text, key.value); !parsed) {
                file_.error(k, property + " expects " + parsed.problem().message + ", found \"" + text +
                                   "\"; the key is skipped");
                continue;
            }
            if (pugi::xml_attribute a = k.attribute("interpolation");
                a && !steps && !parseInterpolation(a.value(), key.interpolation))
                file_.error(k, "interpolation expects constant, linear or smooth, found \"" + std::string(a.value()) +
                                   "\"; the curve's is used");
            if (type == ValueType::Text) {
                // Done after the checks that can skip a key, so texts holds just those of the kept
                // keys: the third one gets index 2. Keeping the index in the key leaves the
                // pairing independent of the key's position.
                key.value[0] = float(curve.texts.size());  // the index of its text
                curve.texts.emplace_back(text);
            }
            keys.push_back(key);
        }
        // Reached both when the file gives no key and when each one was skipped.
        if (keys.empty()) {
            file_.error(element, "a <curve> needs at least one <key>; it is skipped");
            return;
        }
        curve.curve = AnimationCurve(channelCount(type), std::move(keys));
        clip.curves.push_back(std::move(curve));
    }

    // On false the event may be half filled and must be thrown away, as read() does.
    bool readEvent(pugi::xml_node element, ClipEvent& event)
    {
        file_.checkAttributes(element, {"time", "method", "arg", "argType"});
        event.method = element.attribute("method").value();
        event.line = file_.lineOf(element);
        if (event.method.empty()) {
            file_.error(element, "an <event> needs a method; it is skipped");
            return false;
        }
        if (!element.attribute("time")) {
            file_.error(element, "an <event> needs a time; it is skipped");
            return false;
        }
        if (!file_.number(element, "time", fields::kSeconds, event.time, "the event is skipped")) return false;
        pugi::xml_attribute arg = element.attribute("arg");
        pugi::xml_attribute argType = element.attribute("argType");
        // Without argType, an arg is taken as a string and no arg as "none": arg="5" alone passes
        // the text 5, not a number.
        Result<MethodArg> parsed =
            fields::parseMethodArg(argType ? argType.value() : (arg ? "string" : "none"), arg.value());
        if (!parsed) {
            file_.error(element, parsed.problem().message + "; the event is skipped");
            return false;
        }
        event.arg = std::move(parsed).value();
        return true;
    }

    // Owns the parsed document. The nodes passed between the methods are handles into it, so they
    // must not outlive the reader.
    XmlFile file_;
};

}  // namespace

std::shared_ptr<AnimationClip> readClip(std::string_view xml, std::string_view fileName)
{
    // The document goes away with this temporary reader; the clip holds its own copies of the
    // strings.
    return ClipReader(xml, fileName).read();
}

}  // namespace rt::animation::detail
