// Screen shape from its pixel size: the smallest k for which width / height × k
// is a whole number to two decimals, giving the ratio n:k.
#pragma once

namespace Corvane {

struct AspectRatio {
    int n = 0;  // width part
    int k = 0;  // height part
};

AspectRatio FindAspectRatio(int width, int height);

}  // namespace Corvane
