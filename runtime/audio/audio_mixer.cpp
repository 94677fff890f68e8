/*
 * Computes group volumes on demand from the frame clock, so nothing here needs a per-frame update.
 * A transition only rewrites the start volume, end volume, start time and duration of the groups
 * it touches, and volumeOf() interpolates between them whenever a volume is asked for. Groups have
 * to be added before the snapshots that name them, because addSnapshotFrom() drops entries whose
 * group it cannot find. That filter is what lets transitionTo() dereference its group lookup
 * unchecked.
 */
#include "runtime/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/audio/audio_player.h"
#include "runtime/log/log.h"

namespace rt {

namespace {
float unit(float volume) { return std::clamp(volume, 0.0f, 1.0f); }
std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }
std::string prefix(std::string_view source) { return source.empty() ? "Mixer: " : "Mixer " + quoted(source) + ": "; }
}  // namespace

bool AudioMixer::addGroup(std::string name, float volume) { return addGroupFrom({}, std::move(name), volume); }

bool AudioMixer::addSnapshot(std::string name, std::vector<GroupVolume> volumes)
{
    return addSnapshotFrom({}, std::move(name), std::move(volumes));
}

bool AudioMixer::addGroupFrom(std::string_view source, std::string name, float volume)
{
    if (name.empty() || hasGroup(name)) {
        log::error(prefix(source) + "group " + quoted(name) + (name.empty() ? " has no name" : " exists already"));
        return false;
    }
    volume = unit(volume);
    // With equal ends and the default duration of 0 the group starts out settled.
    groups_.push_back({.name = std::move(name), .from = volume, .to = volume});
    return true;
}

bool AudioMixer::addSnapshotFrom(std::string_view source, std::string name, std::vector<GroupVolume> volumes)
{
    if (name.empty() || hasSnapshot(name)) {
        log::error(prefix(source) + "snapshot " + quoted(name) + (name.empty() ? " has no name" : " exists already"));
        return false;
    }
    // The lambda still reads name for its log line, so this has to run before name is moved into
    // snapshots_.
    std::erase_if(volumes, [&](const GroupVolume& v) {
        if (hasGroup(v.group)) return false;
        log::error(prefix(source) + "snapshot " + quoted(name) + " sets the volume of " + quoted(v.group) +
                   ", which is no group of the mixer; left out");
        return true;
    });
    for (GroupVolume& v : volumes) v.volume = unit(v.volume);
    snapshots_.push_back({std::move(name), std::move(volumes)});
    return true;
}

void AudioMixer::clear()
{
    // Groups and snapshots go together: a snapshot left behind would name groups that no longer
    // exist.
    groups_.clear();
    snapshots_.clear();
    current_.clear();
}

float AudioMixer::volumeOf(const Group& group) const
{
    const double end = group.startedAt + group.duration;
    // The duration test comes first and keeps the division below from dividing by zero. A finished
    // transition returns exactly its end volume, free of rounding.
    if (group.duration <= 0 || clock_.reached(end)) return group.to;
    // From 1 to 0.25 over 2 seconds, half a second in: progress is 0.25 and the volume 1 - 0.75 *
    // 0.25 = 0.8125.
    const float progress = float(std::max(0.0, clock_.time - group.startedAt) / group.duration);
    return group.from + (group.to - group.from) * progress;
}

float AudioMixer::groupVolume(std::string_view group) const
{
    const Group* g = findGroup(group);
    return g ? volumeOf(*g) : 1.0f;
}

void AudioMixer::setGroupVolume(std::string_view group, float volume)
{
    Group* g = findGroup(group);
    if (!g) {
        log::error("Mixer: no group " + quoted(group) + " to set the volume of");
        return;
    }
    if (!std::isfinite(volume)) {
        log::error("Mixer: the volume given to group " + quoted(group) + " is not a number; it stays");
        return;
    }
    g->from = g->to = unit(volume);
    g->duration = 0;
}

bool AudioMixer::transitionTo(std::string_view snapshot, float seconds)
{
    const Snapshot* s = findSnapshot(snapshot);
    if (!s) {
        log::error("Mixer: no snapshot " + quoted(snapshot) + " to move to");
        return false;
    }
    if (!std::isfinite(seconds)) {
        log::error("Mixer: the time to move to snapshot " + quoted(snapshot) + " is not a number; it moves at once");
        seconds = 0;
    }
    for (const GroupVolume& v : s->volumes) {
        Group& g = *findGroup(v.group);
        // Has to come first: volumeOf() reads the old end, start time and duration, which the next
        // lines overwrite.
        g.from = volumeOf(g);
        g.to = v.volume;
        g.startedAt = clock_.time;
        // A negative time counts as 0, which volumeOf() treats as already settled.
        g.duration = std::max(0.0f, seconds);
    }
    current_ = s->name;
    return true;
}

bool AudioMixer::isTransitioning() const
{
    return std::any_of(groups_.begin(), groups_.end(),
                       [&](const Group& g) { return g.duration > 0 && !clock_.reached(g.startedAt + g.duration); });
}

float AudioMixer::effectiveVolume(const AudioPlayer& player) const
{
    return player.volume() * groupVolume(player.mixerGroup());
}

const AudioMixer::Group* AudioMixer::findGroup(std::string_view name) const
{
    auto it = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.name == name; });
    // The pointer goes into the vector, so adding a group or clearing the mixer can invalidate it.
    return it == groups_.end() ? nullptr : &*it;
}

AudioMixer::Group* AudioMixer::findGroup(std::string_view name)
{
    // as_const selects the const overload; without it this function would call itself forever.
    return const_cast<Group*>(std::as_const(*this).findGroup(name));
}

const AudioMixer::Snapshot* AudioMixer::findSnapshot(std::string_view name) const
{
    auto it = std::find_if(snapshots_.begin(), snapshots_.end(), [&](const Snapshot& s) { return s.name == name; });
    return it == snapshots_.end() ? nullptr : &*it;
}

}  // namespace rt
