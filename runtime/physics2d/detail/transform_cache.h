// Internal to physics2d: the world transforms of the objects that carry
// colliders and of their ancestors, one shared node per object. Within a pass
// (one query, one step) each node is checked at most once: its object's local
// transform and parent are compared with the node's snapshot, and the world
// transform is composed again only when they, or an ancestor's, differ. A pass
// that begins while no transform anywhere has changed since the previous one
// (Object::transformEpoch) reuses every node as it is; otherwise the
// comparison keeps results from ever being stale, and costs less than composing.
#pragma once

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "runtime/math/vec.h"
#include "runtime/objects/object.h"
#include "runtime/physics2d/detail/world_transform2d.h"

namespace rt::detail {

class TransformCache {
public:
    using NodeId = std::int32_t;
    static constexpr NodeId kNone = -1;

    // A node for the object (and nodes for its ancestors), held until released.
    NodeId acquire(const Object& object);
    void release(NodeId node);

    // Every node is checked again on its first use after this, unless no
    // transform anywhere has changed since the last pass began.
    void beginPass()
    {
        if (Object::transformEpoch() == epoch_) return;
        epoch_ = Object::transformEpoch();
        ++pass_;
    }
    // `object` must be the node's object, alive. Inline: nearly every call
    // finds its node unchanged, below a parent already checked in this pass.
    const WorldTransform2D& get(NodeId node, const Object& object)
    {
        Node& n = nodes_[std::size_t(node)];
        if (n.checkedIn == pass_) return n.world;
        const Object* parentObject = object.parent();
        const bool parentChecked =
            n.parent == kNone ? parentObject == nullptr : isCheckedAt(n.parent, parentObject, n.parentVersion);
        if (parentChecked && n.version != 0 && sameLocal(object, n.local)) {
            n.checkedIn = pass_;
            return n.world;
        }
        return check(node, object);
    }

    int nodeCount() const { return int(byObject_.size()); }

private:
    struct Local {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    struct Node {
        // Compared with live parent pointers, never followed. A node that
        // outlives its object (its child moved away since the last check) may
        // match a new object at the same address; the check against that
        // object's own values keeps the result right.
        const Object* object = nullptr;
        std::uint64_t key = 0;  // in byObject_
        NodeId parent = kNone;
        int holders = 0;                  // colliders and child nodes
        std::uint64_t checkedIn = 0;      // pass
        std::uint64_t version = 0;        // of `world`: a new number each time it is composed; 0: never
        std::uint64_t parentVersion = 0;  // of the parent's world it was composed from
        Local local{};
        WorldTransform2D world;  // next to what a check reads, for queries
        WorldColumns columns;    // read only to compose children
    };

    // Bytes, not float equality: -0 against 0 only costs a recomputation, and
    // a NaN still matches itself.
    static bool sameLocal(const Object& object, const Local& local)
    {
        const Local now{object.localPosition(), object.localRotation(), object.localScale()};
        return std::memcmp(&now, &local, sizeof now) == 0;  // NOLINT(bugprone-suspicious-memory-comparison): as said
    }
    // The parent node still belongs to the object's parent, is checked in this
    // pass and has the world the child was composed from.
    bool isCheckedAt(NodeId parent, const Object* parentObject, std::uint64_t version) const
    {
        const Node& p = nodes_[std::size_t(parent)];
        return p.object == parentObject && p.checkedIn == pass_ && p.version == version;
    }
    const WorldTransform2D& check(NodeId node, const Object& object);
    static std::uint64_t keyOf(const Object& object)
    {
        const HandleId id = object.handleId();
        return std::uint64_t(id.index) << 32 | id.generation;
    }

    std::vector<Node> nodes_;
    std::vector<NodeId> freeNodes_;
    // By handle, not address: a freed object's node is never handed out again.
    std::unordered_map<std::uint64_t, NodeId> byObject_;
    std::uint64_t pass_ = 1;
    std::uint64_t epoch_ = 0;
    std::uint64_t lastVersion_ = 0;
};

}  // namespace rt::detail
