// Names the interface rectangles that a notched screen would push aside. It
// moves nothing: the app runs on Android, whose screens report no notch here.
#pragma once

#include <vector>

#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class RectTransform;
}

class SafeAreaIphone : public rt::Component {
public:
    std::vector<rt::Ref<rt::RectTransform>> elementsToMoveToRight;
    std::vector<rt::Ref<rt::RectTransform>> elementsToMoveToLeft;

    static void registerType();
};
