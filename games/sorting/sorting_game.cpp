/*
 * Runs a round of dragging items onto their targets. Enabling the game lists the items, ties each
 * counted one to the target of its name and schedules the shuffle as a delayed call. A correct
 * drop comes back through ItemPlacedOK, whose sequence raises correctItems until it meets
 * totalElements and the game ends. DisableAll and EnableAll work on the list taken at enable time,
 * not on the container's present children.
 */
#include "games/sorting/sorting_game.h"

#include <vector>

#include "audio/audio_manager.h"
#include "games/sorting/sorting_element.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/runtime.h"
#include "runtime/services/random.h"

namespace {
constexpr const char* kDistractor = "NO";
constexpr float kShuffleDelay = 0.5f;
}  // namespace

void SortingGame::onEnable()
{
    totalElements = 0;
    rt::Object* items = itemsContainer.get();
    rt::Object* targets = containersContainer.get();
    if (!items || !targets)
        rt::log::error("The game " + object().name() + " needs both an itemsContainer and a containersContainer");
    items_.clear();
    if (items) {
        for (int i = 0; i < items->childCount(); ++i) {
            rt::Object& item = *items->child(i);
            items_.emplace_back(&item);
            // The skip comes after the item has joined items_, which is why a distractor is
            // shuffled with the rest although it is neither counted nor given an element.
            if (item.name() == kDistractor) continue;
            ++totalElements;
            SortingElement& element = attachElement(item);
            element.game = this;
            element.container = targets ? targets->findChild(item.name()) : nullptr;
            if (!element.container)
                rt::log::warning("The item " + item.name() + " of " + object().name() +
                                 " has no target of its name; every drop of it is wrong");
        }
    }
    if (targets)
        for (int i = 0; i < targets->childCount(); ++i) attachTarget(*targets->child(i));
    prepare();
    rt::log::info("totalElements:" + std::to_string(totalElements));
    correctItems = 0;
    Games::onEnable();
    // The delayed call goes by this string, so it must match the method name given in
    // registerType.
    invoke("ShuffleItems", kShuffleDelay);
    playing = true;
}

void SortingGame::ShuffleItems()
{
    if (!shuffleItems) return;
    std::vector<rt::Object*> items;
    for (const rt::Ref<rt::Object>& ref : items_)
        if (rt::Object* item = ref.get()) items.push_back(item);
    // All places are read before any item moves, since moving an item first would lose its old
    // place. With places A, B and C, drawing index 1 gives the first item B and leaves A and C for
    // the other two.
    std::vector<rt::Vec3> places;
    places.reserve(items.size());
    for (const rt::Object* item : items) places.push_back(item->position());
    rt::Random& random = rt::Random::shared();
    for (rt::Object* item : items) {
        const auto drawn = std::size_t(random.range(0, int(places.size())));
        item->setPosition(places[drawn]);
        places.erase(places.begin() + std::ptrdiff_t(drawn));
    }
}

void SortingGame::ItemPlacedOK()
{
    AudioManager::PlayEffect(AudioManager::EffectAudio::ok);
    startSequence("isCorrect", isCorrect());
}

rt::Sequence SortingGame::isCorrect()
{
    rt::log::info("is Correct! Yupi!");
    // Incremented before the comparison: with 3 counted items, the third placement gives 3 == 3
    // and ends the game.
    if (++correctItems == totalElements) {
        if (rt::Object* t = tray.get()) t->setActive(false);
        allItemsPlaced();
    }
    co_await rt::nextFrame();
}

void SortingGame::allItemsPlaced() { gameOver(); }

template <class Action>
void SortingGame::forEachElement(Action action)
{
    for (const rt::Ref<rt::Object>& ref : items_)
        if (rt::Object* item = ref.get())
            if (auto* element = item->getComponent<SortingElement>()) action(*item, *element);
}

void SortingGame::DisableAll(rt::Object* active)
{
    forEachElement([active](rt::Object& item, SortingElement& element) {
        if (&item != active) element.setEnabled(false);
    });
}

void SortingGame::EnableAll()
{
    forEachElement([](rt::Object&, SortingElement& element) { element.setEnabled(true); });
}

void SortingGame::showStarsAt(rt::Vec2 screenPoint)
{
    rt::Object* stars = okStars.get();
    if (!stars) return;
    const rt::Vec2 world = worldPointOf(screenPoint);
    // Off and on again, so that a burst still showing from the last drop is activated afresh at
    // the new place.
    stars->setActive(false);
    stars->setPosition({world.x, world.y, 0});
    stars->setActive(true);
}

void SortingGame::registerType()
{
    rt::TypeBuilder<SortingGame>("SortingGame")
        .base<Games>()
        .field("itemsContainer", &SortingGame::itemsContainer)
        .field("containersContainer", &SortingGame::containersContainer)
        .field("tray", &SortingGame::tray)
        .field("shuffleItems", &SortingGame::shuffleItems)
        .method("ShuffleItems", &SortingGame::ShuffleItems);
}
