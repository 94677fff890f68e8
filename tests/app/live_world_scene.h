// A world's scene content under test: the world opened live (live_world.h) and
// its parts found, checked and touched as a child's finger would.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "live_world.h"
#include "runtime/physics2d/collider2d.h"
#include "runtime/register_types.h"
#include "worlds/common/personalized_animation.h"

class LiveWorldScene : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
    }

    // The world live, as the app shows it, past the pins popping in; `group` is
    // the object that its parts are found under.
    void openWorld(const char* world, const char* scene, const char* group)
    {
        root_ = openLiveWorld(runtime(), world, scene, group);
        ASSERT_NE(root_, nullptr) << group;
    }

    rt::Object& part(const std::string& path) const
    {
        rt::Object* found = root_->findChild(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? *found : *root_;
    }

    bool colliderOn(const std::string& path) const
    {
        const auto* collider = part(path).getComponent<rt::Collider2D>();
        return collider && collider->enabled();
    }

    // Whether a child's finger would find the part: active, with its collider on.
    bool touchable(const std::string& path) const { return part(path).activeInHierarchy() && colliderOn(path); }

    // A child's touch on a touchable part, as the world's controller passes it on.
    void touch(const std::string& path)
    {
        auto* animation = part(path).getComponent<PersonalizedAnimation>();
        ASSERT_NE(animation, nullptr) << path;
        animation->StartAnimation();
    }

    rt::Object* root_ = nullptr;
};
