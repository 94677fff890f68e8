// Keeps content authored for a wide view inside the main camera's view on
// narrower screens (16:9 phones, 4:3 tablets): the content is drawn narrower
// by the ratio of the view's width to `contentWidth`, never wider. On a
// picture it squeezes the object itself; with `keepChildShapes` it moves the
// object's children closer together instead, leaving their shapes alone.
#pragma once

#include "runtime/objects/component.h"

class FitToViewWidth : public rt::Component {
public:
    float contentWidth = 33.25f;  // world units the content was authored for
    float margin = 0.3f;          // world units kept free at each side
    bool keepChildShapes = false;

    void onStart() override;
    static void registerType();
};
