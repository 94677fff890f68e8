/*
 * Loads each XML file under Animations/ through the animation library and turns what goes wrong
 * into report entries. The root element decides whether a file is loaded as a state machine or as
 * a clip, and clips then have their sound events looked up. Faults logged by the library are
 * captured per file, while missing sounds are added to the report directly.
 */
#include "app/content_check/animation_files_check.h"

#include <string>
#include <string_view>

#include "app/content_check/content_report.h"
#include "core/app_preferences.h"
#include "runtime/animation/animation_library.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"

namespace {

// The name of the document's first element ("clip", "stateMachine"), past the declaration and comments.
std::string_view rootElement(std::string_view xml)
{
    // For '<?xml version="1.0"?><clip name="a">' the first '<' is passed over because of the '?',
    // and the second gives "clip". The result is a view into xml, so that text must outlive it.
    for (std::size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at + 1)) {
        const std::string_view rest = xml.substr(at + 1);
        if (rest.starts_with('?') || rest.starts_with('!')) continue;
        const std::size_t end = rest.find_first_of(" \t\r\n/>");
        return rest.substr(0, end);
    }
    return {};
}

// A clip's sound events (the touchable item's by-name "PlayAudioFromResources") name a sound under Audio/.
void checkSoundEvents(const rt::animation::AnimationClip& clip, ContentReport& report)
{
    for (const rt::animation::ClipEvent& event : clip.events) {
        if (event.method != "PlayAudioFromResources") continue;
        // An argument of another type gives null here; the path in the message is then the bare
        // audio folder.
        const std::string* sound = std::get_if<std::string>(&event.arg);
        const std::string path = AppPreferences::pathAudioResources + (sound ? *sound : std::string());
        if (!sound || sound->empty() || !rt::runtime().resources().locate(path, {".ogg", ".wav"}, rt::IfMissing::Quiet))
            report.error(clip.fileName, event.line, "the event " + event.method + " plays no sound " + path);
    }
}

}  // namespace

void checkAnimationFiles(const std::filesystem::path& root, ContentReport& report)
{
    rt::animation::AnimationLibrary& library = rt::animation::library();
    for (const std::string& path : xmlResources(root, "Animations")) {
        const std::string file = path + ".xml";
        const std::optional<std::string> text = rt::runtime().resources().text(path, rt::IfMissing::Quiet);
        if (!text) {
            report.error(file, 0, "cannot be read");
            continue;
        }
        const std::string_view kind = rootElement(*text);
        // text is declared outside the lambda, which keeps the view in kind valid while the step
        // runs.
        reportLogOf(report, file, [&] {
            if (kind == "stateMachine") {
                if (!library.stateMachine(path)) rt::log::error(file + ":0: not a readable state machine");
            } else if (const std::shared_ptr<const rt::animation::AnimationClip> clip = library.clip(path)) {
                checkSoundEvents(*clip, report);
            } else {
                rt::log::error(file + ":0: neither a readable clip nor a state machine");
            }
        });
    }
}
