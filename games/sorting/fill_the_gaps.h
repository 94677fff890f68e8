// Fill-the-gaps: each item belongs to a gap of a picture, the target of its
// name. A correct item slides into its gap, the gap gives way to the filled-in
// picture of that name (a child of okElementsContainer) and the element's
// animation of that name plays, if there is one; the finished picture stays.
#pragma once

#include "games/sorting/sorting_game.h"

class FillTheGaps : public SortingGame {
public:
    rt::Ref<rt::Object> okElementsContainer;  // the filled-in pictures, one a item, named like it
    rt::Ref<rt::Object> animationsContainer;  // optional: a PersonalizedAnimation a item, named like it

    static void registerType();

protected:
    SortingElement& attachElement(rt::Object& item) override;
    void attachTarget(rt::Object& target) override;
    void prepare() override;
};
