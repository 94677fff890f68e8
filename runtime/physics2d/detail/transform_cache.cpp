/*
 * Keeps one counted node per object, so colliders that share an object or an ancestor share its
 * composed transform. acquire builds the chain of nodes up to the root and release takes it down
 * again. check runs when get cannot reuse a node: it follows a change of parent, brings the parent
 * up to date, then recomposes if something differs.
 */
#include "runtime/physics2d/detail/transform_cache.h"

namespace rt::detail {

TransformCache::NodeId TransformCache::acquire(const Object& object)
{
    const std::uint64_t key = keyOf(object);
    if (auto it = byObject_.find(key); it != byObject_.end()) {
        ++nodes_[std::size_t(it->second)].holders;
        return it->second;
    }
    // The recursion comes before the Node reference below is taken, since it may grow nodes_ and
    // move every node.
    NodeId parent = object.parent() ? acquire(*object.parent()) : kNone;
    NodeId id;
    if (!freeNodes_.empty()) {
        id = freeNodes_.back();
        freeNodes_.pop_back();
    } else {
        id = NodeId(nodes_.size());
        nodes_.emplace_back();
    }
    Node& n = nodes_[std::size_t(id)];
    n = Node{};
    n.object = &object;
    n.key = key;
    n.parent = parent;
    n.holders = 1;
    byObject_.emplace(key, id);
    return id;
}

void TransformCache::release(NodeId node)
{
    while (node != kNone) {
        Node& n = nodes_[std::size_t(node)];
        // A node counts once on its parent, however many holders it has itself, so the walk goes
        // up only when the last one leaves.
        if (--n.holders > 0) return;
        byObject_.erase(n.key);
        freeNodes_.push_back(node);
        node = n.parent;
    }
}

const WorldTransform2D& TransformCache::check(NodeId node, const Object& object)
{
    const Object* parentObject = object.parent();
    NodeId parent = nodes_[std::size_t(node)].parent;
    const bool reparented =
        parent == kNone ? parentObject != nullptr : parentObject != nodes_[std::size_t(parent)].object;
    if (reparented) {
        // Hold the new parent's node before letting go of the old one, which
        // may free nodes the two chains share.
        const NodeId newParent = parentObject ? acquire(*parentObject) : kNone;
        release(parent);
        parent = newParent;
        nodes_[std::size_t(node)].parent = parent;
    }
    std::uint64_t parentVersion = 0;
    if (parent != kNone) {
        get(parent, *parentObject);
        parentVersion = nodes_[std::size_t(parent)].version;
    }

    Node& n = nodes_[std::size_t(node)];  // fetched after acquire, which may grow the table
    n.checkedIn = pass_;
    // If the parent went from version 3 to 7, a child still noting 3 is recomposed even though its
    // own local values match.
    if (n.version != 0 && n.parentVersion == parentVersion && sameLocal(object, n.local)) return n.world;
    n.local = {object.localPosition(), object.localRotation(), object.localScale()};
    n.columns = compose(parent == kNone ? WorldColumns{} : nodes_[std::size_t(parent)].columns, object);
    n.world = WorldTransform2D(n.columns);
    // One counter serves all nodes, so a different parent or a reused slot cannot match an old
    // version by chance.
    n.version = ++lastVersion_;
    n.parentVersion = parentVersion;
    return n.world;
}

}  // namespace rt::detail
