// PLACEHOLDER until resources land.
#pragma once
#include <string>
namespace rt {
class Resources {
public:
    explicit Resources(std::string root) : root_(std::move(root)) {}
    void releaseUnused() {}
private:
    std::string root_;
};
}  // namespace rt
