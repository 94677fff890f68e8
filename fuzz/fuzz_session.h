// A fresh app for one fuzz input: the app's statics reset, every component
// type registered, and a runtime on the scratch resources with a small screen
// (drawing stays cheap) and an empty data folder.
#pragma once

#include <memory>

#include "runtime/runtime.h"

class FuzzSession {
public:
    static constexpr int kScreenWidth = 320;
    static constexpr int kScreenHeight = 180;

    explicit FuzzSession(int screenWidth = kScreenWidth, int screenHeight = kScreenHeight);
    ~FuzzSession();
    FuzzSession(const FuzzSession&) = delete;
    FuzzSession& operator=(const FuzzSession&) = delete;

    rt::Runtime& runtime() { return *runtime_; }

private:
    std::unique_ptr<rt::Runtime> runtime_;
};
