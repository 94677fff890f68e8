// The connect game: the child joins each item to its partner by drawing a
// line with a finger. A drag that starts on an item stretches a line from it
// to the finger; as soon as the finger passes over the partner of the same
// name (a "Container"), the line locks onto the partner's "activePoint",
// pulses and stays. A drag that ends elsewhere hides the line, and the next
// drag reuses it. When every item is connected the game ends.
#pragma once

#include <optional>
#include <string>

#include "games/framework/games.h"
#include "runtime/math/vec.h"
#include "runtime/time/sequence.h"

class ConnectItem;
class DrawLine;

class Connect : public Games {
public:
    rt::Ref<rt::Object> line;  // the line being drawn; none after a connection
    rt::Ref<ConnectItem> itemData;
    rt::Ref<DrawLine> dl;
    rt::Ref<rt::Object> endItem;                           // the partner reached last
    std::string linePrefab = "Prefabs/Games/connectLine";  // template of a line
    rt::Ref<rt::Object> itemsContainer;                    // every child is an item
    int correctItems = 0;
    bool dragging = false;
    rt::Ref<rt::Object> toDrag;

    void InitItems();
    void touchBegan(rt::Object& touchedItem);
    // `position` is a world point.
    void touchMoved(rt::Vec2 position);
    void touchEnd();

    // For scripts that play the game without screen coordinates: the partner
    // of an item, and whether one is left unconnected.
    rt::Object* partnerOf(const rt::Object& item) const;
    rt::Object* firstFreeItem() const;

    void onEnable() override;
    void onUpdate() override;
    static void registerType();

protected:
    rt::Sequence isCorrect();

private:
    // The partner, or another container, that the finger crossed on its way
    // from `from` to `to`: the first one along the way with the item's name,
    // else the last other container crossed.
    rt::Object* containerCrossed(rt::Vec2 from, rt::Vec2 to) const;
    rt::Object* findPartner(const std::string& name) const;

    int dragFinger_ = 0;
    std::optional<rt::Vec2> lastFingerPoint_;  // world, where the finger was on the previous move
};
