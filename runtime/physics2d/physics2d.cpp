#include "runtime/physics2d/physics2d.h"

#include <algorithm>
#include <cassert>

#include "runtime/objects/object.h"
#include "runtime/physics2d/collider2d.h"
#include "runtime/physics2d/detail/shape2d.h"
#include "runtime/physics2d/detail/transform_cache.h"

namespace rt {

namespace {

bool inMask(int layer, LayerMask mask) { return layer >= 0 && layer < layers::kCount && (mask >> layer) & 1u; }

// A collider under the point, with what decides which is in front.
struct Candidate {
    Collider2D* collider;
    float z;
    std::uint64_t serial;
};

bool inFront(const Candidate& a, const Candidate& b) { return a.z < b.z || (a.z == b.z && a.serial > b.serial); }

}  // namespace

Physics2D::Physics2D() { Collider2D::registerTypes(); }

Physics2D::~Physics2D()
{
    for (Entry& e : colliders_) e.collider->physics_ = nullptr;
}

void Physics2D::add(Collider2D& collider)
{
    assert(!collider.physics_ && "a collider registers once per enable");
    collider.physics_ = this;
    collider.serial_ = nextSerial_++;
    collider.slot_ = std::uint32_t(colliders_.size());
    colliders_.push_back({&collider, &collider.object(), transforms_.acquire(collider.object())});
}

void Physics2D::remove(Collider2D& collider)
{
    const std::uint32_t slot = collider.slot_;
    transforms_.release(colliders_[slot].transform);
    if (slot + 1 != colliders_.size()) {
        colliders_[slot] = colliders_.back();
        colliders_[slot].collider->slot_ = slot;
    }
    colliders_.pop_back();
    collider.physics_ = nullptr;
}

// Calls `found` with every collider on the layers of `mask` that holds the
// point, as a Candidate. Inline in both queries; it runs for every collider.
template <class Found>
void Physics2D::forEachHolding(Vec2 worldPoint, LayerMask mask, Found&& found) const
{
    transforms_.beginPass();
    for (const Entry& e : colliders_) {
        if (!inMask(e.object->layer(), mask)) continue;
        const detail::WorldTransform2D& toWorld = transforms_.get(e.transform, *e.object);
        if (e.collider->contains(toWorld, worldPoint)) found(Candidate{e.collider, toWorld.z, e.collider->serial_});
    }
}

PointHit Physics2D::overlapPoint(Vec2 worldPoint, LayerMask mask) const
{
    Candidate best{nullptr, 0, 0};
    forEachHolding(worldPoint, mask, [&](const Candidate& c) {
        if (!best.collider || inFront(c, best)) best = c;
    });
    if (!best.collider) return {};
    return {best.collider, &best.collider->object()};
}

std::vector<PointHit> Physics2D::overlapPointAll(Vec2 worldPoint, LayerMask mask) const
{
    std::vector<Candidate> found;
    forEachHolding(worldPoint, mask, [&](const Candidate& c) { found.push_back(c); });
    std::sort(found.begin(), found.end(), inFront);
    std::vector<PointHit> hits;
    hits.reserve(found.size());
    for (const Candidate& f : found) hits.push_back({f.collider, &f.collider->object()});
    return hits;
}

namespace {

struct StepEntry {
    Collider2D* collider;
    const Object* object;
    bool isTrigger;
    detail::Shape2D shape;
    Bounds2D bounds;
};

// Indices of the entries that overlap, at least one of each pair a trigger,
// never two on one object. Each trigger looks only at the entries whose x
// range can meet its own: in order of left edge, from its left edge less the
// widest entry's width up to its right edge. A pair of triggers is taken up by
// the one to the left.
std::vector<std::pair<std::uint32_t, std::uint32_t>> overlappingPairs(const std::vector<StepEntry>& entries)
{
    struct LeftEdge {
        float x;
        std::uint32_t entry;
    };
    std::vector<LeftEdge> byLeft;
    byLeft.reserve(entries.size());
    float widest = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        byLeft.push_back({entries[i].bounds.min.x, std::uint32_t(i)});
        widest = std::max(widest, entries[i].bounds.max.x - entries[i].bounds.min.x);
    }
    std::sort(byLeft.begin(), byLeft.end(), [](const LeftEdge& a, const LeftEdge& b) { return a.x < b.x; });

    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    for (std::size_t k = 0; k < byLeft.size(); ++k) {
        const StepEntry& a = entries[byLeft[k].entry];
        if (!a.isTrigger) continue;
        auto it = std::lower_bound(byLeft.begin(), byLeft.end(), a.bounds.min.x - widest,
                                   [](const LeftEdge& e, float x) { return e.x < x; });
        for (; it != byLeft.end() && it->x <= a.bounds.max.x; ++it) {
            const StepEntry& b = entries[it->entry];
            if (b.isTrigger && std::size_t(it - byLeft.begin()) <= k) continue;
            if (a.object != b.object && a.bounds.overlaps(b.bounds) && detail::overlap(a.shape, b.shape))
                pairs.emplace_back(byLeft[k].entry, it->entry);
        }
    }
    return pairs;
}

// Hands `other` to the enabled components of `self`'s object. Components added
// by a callback get the report too; destruction waits for the end of the frame.
void report(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool entered)
{
    Collider2D* s = self.get();
    if (!s) return;
    Ref<Object> object(s->object());
    for (int i = 0; object && i < object->componentCount(); ++i) {
        Component& c = object->component(i);
        Collider2D* o = other.get();
        if (!o) return;
        if (!c.isActiveAndEnabled()) continue;
        if (entered)
            c.onTriggerEnter(*o);
        else
            c.onTriggerStay(*o);
    }
}

}  // namespace

void Physics2D::step(float)
{
    const bool anyTrigger =
        std::any_of(colliders_.begin(), colliders_.end(), [](const Entry& e) { return e.collider->isTrigger; });
    if (!anyTrigger) {
        contacts_.clear();
        return;
    }

    // Shapes once per step: the transforms cannot change until the reports.
    std::vector<StepEntry> entries;
    entries.reserve(colliders_.size());
    transforms_.beginPass();
    for (const Entry& e : colliders_) {
        const detail::Shape2D shape = e.collider->shape(transforms_.get(e.transform, *e.object));
        entries.push_back({e.collider, e.object, e.collider->isTrigger, shape, detail::boundsOf(shape)});
    }

    struct Contact {
        ContactKey key;
        Ref<Collider2D> first;  // enabled earlier
        Ref<Collider2D> second;
    };
    std::vector<Contact> found;
    for (const auto& [i, j] : overlappingPairs(entries)) {
        Collider2D* a = entries[i].collider;
        Collider2D* b = entries[j].collider;
        if (b->serial_ < a->serial_) std::swap(a, b);
        found.push_back({{a->serial_, b->serial_}, a, b});
    }
    std::sort(found.begin(), found.end(), [](const Contact& a, const Contact& b) { return a.key < b.key; });

    std::vector<ContactKey> previous = std::move(contacts_);
    contacts_.clear();
    for (const Contact& c : found) contacts_.push_back(c.key);

    // No registry walk from here on: callbacks may change it.
    for (const Contact& c : found) {
        const bool entered = !std::binary_search(previous.begin(), previous.end(), c.key);
        report(c.first, c.second, entered);
        report(c.second, c.first, entered);
    }
}

}  // namespace rt
