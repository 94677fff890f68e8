// Audio clips as content fields: the text is the clip's resource path
// ("Audio/click"); empty or "none" for no clip. The clip is loaded (or found in
// the cache) when the field is set; a clip that cannot be loaded leaves the
// field as it was.
#pragma once

#include <memory>

#include "runtime/audio/audio_clip.h"
#include "runtime/objects/field_traits.h"

namespace rt {

template <>
struct FieldTraits<std::shared_ptr<AudioClip>> {
    static constexpr bool holdsReferences = false;
    static Result<void> parse(const FieldValue& v, std::shared_ptr<AudioClip>& out, FieldContext&)
    {
        if (v.text.empty() || v.text == "none") {
            out = nullptr;
            return {};
        }
        std::shared_ptr<AudioClip> clip = AudioClip::load(v.text);
        if (!clip) {
            return Problem{"no audio clip \"" + v.text + "\" could be loaded"};
        }
        out = std::move(clip);
        return {};
    }
};

}  // namespace rt
