// PLACEHOLDER until input lands.
#pragma once
namespace rt {
class Input {
public:
    void beginFrame() {}
};
}  // namespace rt
