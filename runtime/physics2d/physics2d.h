// PLACEHOLDER until physics lands.
#pragma once
namespace rt {
class Physics2D {
public:
    void step(float) {}
};
}  // namespace rt
