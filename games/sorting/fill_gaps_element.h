// An item of fill-the-gaps. Placed, its copy slides onto the gap in 0.3 s and
// goes; the gap gives way to the filled-in picture, with stars over it.
#pragma once

#include "games/sorting/sorting_element.h"

class FillGapsElement : public SortingElement {
public:
    void OkTransition() override;
    void TransitionOKCompleted() override;
    static void registerType();

protected:
    SortingGame* findGame() const override;
};
