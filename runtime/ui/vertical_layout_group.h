// Stacks the active child elements of its object from the top down, in child
// order: the first child's top paddingTop below this element's top, each next
// one spacing below the one before. Children keep their own heights and their
// horizontal placement; only where they sit vertically is set, every frame
// before pointer events and drawing. With fitHeight the element's own height
// becomes what the stack needs (paddings included), as a scroll view's
// content wants; anchor and pivot such content at its top so that it grows
// downwards.
//
// Child heights are taken unscaled, and a child whose height stretches with
// this element's (different vertical anchors) makes a fitted height circular:
// give the rows fixed heights.
#pragma once

#include "runtime/objects/component.h"

namespace rt {

class VerticalLayoutGroup : public Component {
public:
    float spacing = 0;  // units between rows
    float paddingTop = 0;
    float paddingBottom = 0;
    bool fitHeight = false;

    void arrange();
};

}  // namespace rt
