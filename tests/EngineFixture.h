// The ground of an engine test: a fresh game directory, fresh process-wide state, the headless
// platform with message boxes that are recorded instead of printed, and diagnostics captured.
#pragma once

#include "TempDirectory.h"
#include "core/Diagnostics.h"
#include "platform/Platform.h"
#include "shell/GlobalVariables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovrik::testing {

class RecordingMessageBoxes final : public platform::MessageBoxes {
public:
    struct Shown {
        std::string title;
        std::string text;
    };
    platform::MessageBoxAnswer Show(std::string_view title, std::string_view text,
                                    platform::MessageBoxButtons buttons) override {
        shown.push_back({std::string(title), std::string(text)});
        return platform::DefaultAnswer(buttons);
    }
    std::vector<Shown> shown;
};

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() : platform(platform::CreateHeadlessPlatform()) {
        auto boxes = std::make_unique<RecordingMessageBoxes>();
        messageBoxes = boxes.get();
        platform->messageBoxes = std::move(boxes);
        platform::SetCurrentPlatform(platform.get());
        ResetGlobals().g_strGamePath = game.Path().string();
        diag::SetEchoToStandardError(false);
        diag::SetSink([this](Severity, std::string_view message) { reports.emplace_back(message); });
    }
    ~EngineFixture() override {
        ResetGlobals();
        diag::SetSink(nullptr);
        diag::SetEchoToStandardError(true);
        platform::SetCurrentPlatform(nullptr);
    }

    // Copies the fixture game directory tests/fixtures/name into the test's game directory.
    void CopyFixture(const std::string& name) {
        std::filesystem::copy(std::filesystem::path(TOVRIK_FIXTURES) / name, game.Path(),
                              std::filesystem::copy_options::recursive);
    }

    TempDirectory game;
    std::unique_ptr<platform::Platform> platform;
    RecordingMessageBoxes* messageBoxes = nullptr;
    std::vector<std::string> reports;
};

}  // namespace tovrik::testing
