// A view inside a world that the back key leaves before the world itself:
// the earth world's orbit view goes back to the Earth, and only the Earth
// view goes back home. The world scene controller offers each press of the
// back key to the views on its object and below before it closes the world.
#pragma once

class BackStepView {
public:
    // Goes one view back and answers true while such a view is showing;
    // false leaves the press to the world.
    virtual bool TakeBackStep() = 0;

protected:
    BackStepView() = default;
    BackStepView(const BackStepView&) = default;
    BackStepView& operator=(const BackStepView&) = default;
    ~BackStepView() = default;
};
