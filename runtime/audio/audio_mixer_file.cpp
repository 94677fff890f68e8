// Reading the mixer's XML format (see audio_mixer.h).
#include <pugixml.hpp>

#include "runtime/audio/audio_mixer.h"
#include "runtime/log/log.h"
#include "runtime/objects/field_traits.h"
#include "runtime/scenefiles/detail/file_diagnostics.h"

namespace rt {

namespace {
// Keeps only a view of the source name, so the caller's string has to outlive the reader, as it
// does within loadXml().
class Reader {
public:
    Reader(std::string_view xml, std::string_view source) : source_(source), lines_(source, xml) {}

    void fail(const std::string& what) const { log::error(prefix() + what); }
    void warn(const std::string& what) const { log::warning(prefix() + what); }

    // The "volume" attribute of `node`, 1 when absent or not a finite number;
    // a warning when outside [0, 1], which the mixer clamps.
    float volume(const pugi::xml_node& node, const std::string& where)
    {
        const pugi::xml_attribute attribute = node.attribute("volume");
        if (!attribute) return 1;
        float v = 1;
        // offset_debug() is the node's offset in the parsed text, which lines_ turns into a line
        // number.
        const std::string at = "line " + std::to_string(lines_.lineAt(node.offset_debug())) + ": " + where;
        if (!fields::parseFloat(attribute.value(), v)) {
            fail(at + " has the volume \"" + attribute.value() + "\", which is no number; 1 is used");
            return 1;
        }
        if (v < 0 || v > 1) warn(at + " has the volume " + attribute.value() + ", outside [0, 1]; it is clamped");
        return v;
    }

private:
    std::string prefix() const { return "Mixer \"" + std::string(source_) + "\": "; }

    std::string_view source_;
    scenefiles::detail::FileDiagnostics lines_;  // for line numbers only
};
}  // namespace

// Checks the whole text first and only then rebuilds the mixer. From there on the result is true
// even when single entries are refused, since the add functions log those themselves under the
// same source name.
bool AudioMixer::loadXml(std::string_view xml, std::string_view source)
{
    Reader reader(xml, source);
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        reader.fail("does not parse at byte " + std::to_string(parsed.offset) + ": " + parsed.description() +
                    "; the mixer stays as it was");
        return false;
    }
    const pugi::xml_node root = document.child("mixer");
    if (!root) {
        reader.fail("has no <mixer> element; the mixer stays as it was");
        return false;
    }

    // The old content is given up only here, after the last check that can return false. The
    // current snapshot's name is emptied too.
    clear();
    // Entries are taken in document order, so a snapshot placed above a group it names loses that
    // entry.
    for (const pugi::xml_node& node : root.children()) {
        const std::string kind = node.name();
        // A missing attribute reads as an empty string, which addGroupFrom() and addSnapshotFrom()
        // refuse as having no name.
        const std::string name = node.attribute("name").value();
        if (kind == "group") {
            addGroupFrom(source, name, reader.volume(node, "group \"" + name + "\""));
        } else if (kind == "snapshot") {
            std::vector<GroupVolume> volumes;
            for (const pugi::xml_node& entry : node.children("group")) {
                const std::string group = entry.attribute("name").value();
                volumes.push_back(
                    {group, reader.volume(entry, "group \"" + group + "\" of snapshot \"" + name + "\"")});
            }
            addSnapshotFrom(source, name, std::move(volumes));
        } else if (node.type() == pugi::node_element) {
            // Text between the elements is a child node too, but not of the element type, so it is
            // passed over without a message.
            reader.fail("has an unknown element <" + kind + ">; it is left out");
        }
    }
    return true;
}

}  // namespace rt
