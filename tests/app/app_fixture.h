// A fresh app state per test: a runtime on the real resources (or a fixture
// folder), an empty data folder, and every static service reset.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "audio/audio_manager.h"
#include "bootstrap/register_app_types.h"
#include "core/app_manager.h"
#include "core/app_preferences.h"
#include "core/app_services.h"
#include "core/world.h"
#include "localisation/language_manager.h"
#include "localisation/pins_manager.h"
#include "localisation/text_settings.h"
#include "runtime/device/device_info.h"
#include "runtime/log/log.h"
#include "runtime/runtime.h"

class AppTest : public ::testing::Test {
protected:
    explicit AppTest(std::string resourcesRoot = ORBILO_RESOURCES) : resourcesRoot_(std::move(resourcesRoot)) {}

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataFolder_ = std::filesystem::temp_directory_path() / "orbilo-tests" /
                      (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dataFolder_);
        registerAppTypes();  // so that every module has added its reset
        ResetAppServices();
        rt::RuntimeSettings settings;
        settings.resourcesRoot = resourcesRoot_;
        settings.dataFolder = dataFolder_.string();
        runtime_ = std::make_unique<rt::Runtime>(settings);
    }

    void TearDown() override { runtime_.reset(); }

    rt::Runtime& runtime() { return *runtime_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    rt::LogCapture log;

private:
    std::string resourcesRoot_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<rt::Runtime> runtime_;
};
