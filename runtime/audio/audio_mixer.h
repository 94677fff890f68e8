// The mixer: named groups that players send their sound through, each with a
// volume, and named snapshots, each a set of group volumes. A transition to a
// snapshot moves the groups it names from where they are to its volumes,
// linearly in gain over a number of seconds on the frame clock; the groups it
// does not name keep theirs. Volumes are linear gains in [0, 1].
//
// Authored as an XML file (Audio::loadMixer), for example "Audio/Mixer.xml":
//   <mixer>
//     <group name="Music" volume="1"/>
//     <group name="Effects"/>  <!-- volume 1 -->
//     <snapshot name="VoiceOver">
//       <group name="Music" volume="0.25"/>
//     </snapshot>
//   </mixer>
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/time/frame_clock.h"

namespace rt {

class AudioPlayer;

struct GroupVolume {
    std::string group;
    float volume = 1;
};

class AudioMixer {
public:
    explicit AudioMixer(const FrameClock& clock) : clock_(clock) {}

    // Content. An empty or repeated name is logged and refused (false); a
    // snapshot entry for a group not added before it is logged and left out.
    bool addGroup(std::string name, float volume = 1);
    bool addSnapshot(std::string name, std::vector<GroupVolume> volumes);
    // Replaces everything with the mixer of an XML text (format above); `source`
    // names it in log lines. A text that does not parse leaves the mixer as it
    // was; a wrong entry in it is logged and left out.
    bool loadXml(std::string_view xml, std::string_view source);
    void clear();
    bool hasGroup(std::string_view name) const { return findGroup(name) != nullptr; }
    bool hasSnapshot(std::string_view name) const { return findSnapshot(name) != nullptr; }

    // The volume now, part way through a transition too; 1 for an unknown group.
    float groupVolume(std::string_view group) const;
    // At once; ends a transition of that group.
    void setGroupVolume(std::string_view group, float volume);

    // From now, over `seconds` (0: at once). The snapshot becomes the current one
    // at the call. A transition that starts while another runs starts from the
    // volumes reached so far. An unknown snapshot is logged and changes nothing.
    bool transitionTo(std::string_view snapshot, float seconds);
    // Empty until the first transition.
    const std::string& currentSnapshot() const { return current_; }
    bool isTransitioning() const;

    // The player's volume times its group's; a player without a group (or with
    // an unknown one) plays at its own volume.
    float effectiveVolume(const AudioPlayer& player) const;

private:
    struct Group {
        std::string name;
        float from = 1;        // volume when the transition began
        float to = 1;          // volume it ends at
        double startedAt = 0;  // clock time, seconds
        float duration = 0;    // seconds; 0: settled at `to`
    };
    struct Snapshot {
        std::string name;
        std::vector<GroupVolume> volumes;
    };

    // `source` names the file for log lines; empty for content built in code.
    bool addGroupFrom(std::string_view source, std::string name, float volume);
    bool addSnapshotFrom(std::string_view source, std::string name, std::vector<GroupVolume> volumes);
    float volumeOf(const Group& group) const;
    const Group* findGroup(std::string_view name) const;
    Group* findGroup(std::string_view name);
    const Snapshot* findSnapshot(std::string_view name) const;

    const FrameClock& clock_;
    std::vector<Group> groups_;
    std::vector<Snapshot> snapshots_;
    std::string current_;
};

}  // namespace rt
