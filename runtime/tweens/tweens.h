// PLACEHOLDER until the tween library lands.
#pragma once
namespace rt {
class Tweens {
public:
    void update(float) {}
};
}  // namespace rt
