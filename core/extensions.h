// Collection and scene-object helpers of the in-house library. Draws use the
// app's shared random source, so a seeded run repeats itself.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/games_categories.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/services/random.h"

namespace rt {
class UiImage;
}

namespace Corvane::Extensions {

// Picks an index uniformly, removes that element and returns it. An empty list
// answers an empty value, with an error: a game that ran out of items goes on.
template <class T>
T getAndRemoveRandomItem(std::vector<T>& list)
{
    if (list.empty()) {
        rt::log::error("getAndRemoveRandomItem: the list is empty; an empty item is given instead");
        return T{};
    }
    int index = rt::Random::shared().range(0, int(list.size()));
    T item = std::move(list[std::size_t(index)]);
    list.erase(list.begin() + index);
    return item;
}

// Gives each object, in order, a local position drawn without replacement from theirs.
void shufflePositions(const std::vector<rt::Object*>& list);
void shuffleChildPositions(rt::Object& parent);

// 0, 1, ..., max - 1.
void initWithInt(std::vector<int>& list, int max);

// Keys from a field of each element, in list order (the first of equal keys is kept).
template <class T, class Key>
std::map<Key, T> toDictionary(const std::vector<T>& list, Key T::*indexField)
{
    std::map<Key, T> out;
    for (const T& item : list) out.emplace(item.*indexField, item);
    return out;
}

// Exchanges the two elements when indexB lies in the list; returns the list.
template <class T>
std::vector<T>& Swap(std::vector<T>& list, int indexA, int indexB)
{
    if (indexB >= 0 && indexB < int(list.size()) && indexA >= 0 && indexA < int(list.size()))
        std::swap(list[std::size_t(indexA)], list[std::size_t(indexB)]);
    return list;
}

// Fisher-Yates in place: for n from the count down to 2, exchange element n - 1 with a random one below n.
template <class T>
void Shuffle(std::vector<T>& list)
{
    for (int n = int(list.size()); n >= 2; --n) {
        int k = rt::Random::shared().range(0, n);
        std::swap(list[std::size_t(k)], list[std::size_t(n - 1)]);
    }
}

// A shuffled copy: draws from the remaining elements, moving the last remaining one into the gap.
template <class T>
std::vector<T> Randomize(const std::vector<T>& source)
{
    std::vector<T> remaining = source;
    std::vector<T> out;
    out.reserve(source.size());
    while (!remaining.empty()) {
        int index = rt::Random::shared().range(0, int(remaining.size()));
        out.push_back(remaining[std::size_t(index)]);
        remaining[std::size_t(index)] = remaining.back();
        remaining.pop_back();
    }
    return out;
}

void disableChildren(rt::Object& parent);

// The image's opacity, its red, green and blue kept; nothing without an image.
void SetTransparency(rt::UiImage* p_image, float p_transparency);

}  // namespace Corvane::Extensions

namespace Utilities {
using Corvane::Extensions::getAndRemoveRandomItem;
using Corvane::Extensions::initWithInt;
using Corvane::Extensions::SetTransparency;
using Corvane::Extensions::shuffleChildPositions;
using Corvane::Extensions::shufflePositions;
using Corvane::Extensions::toDictionary;

// The game category of a world's name as the games data writes it; none otherwise.
GamesCategories getGameCategoryFromString(std::string_view name);
}  // namespace Utilities
