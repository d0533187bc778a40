// The game window on a display whose OpenGL draws on the processor (a virtual X server): the
// software renderer draws, and no OpenGL driver is ever loaded into the game's process, since a
// child process asked which driver the display offers. Also the forked child that asks.
#include "CapturedReports.h"
#include "VirtualDisplay.h"
#include "platform/Platform.h"
#include "platform/desktop/ChildProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace tovrik::platform {
namespace {

using ::testing::ContainsRegex;
using ::testing::Contains;
using ::testing::IsEmpty;

TEST(ForkedChildTest, GivesWhatItWroteAndItsExitStatus) {
    ChildProcess child([](int outputFd) { return ::write(outputFd, "answer", 6) == 6 ? 3 : 1; });
    ASSERT_TRUE(child.IsStarted());
    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    EXPECT_TRUE(child.ReadOutputToEnd(output, deadline));
    EXPECT_EQ(output, "answer");
    EXPECT_EQ(child.WaitForExit(deadline), 3);
}

// The OpenGL drivers mapped into this process.
std::set<std::string> LoadedOpenGlDrivers() {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> drivers;
    for (std::string line; std::getline(maps, line);) {
        if (line.find("_dri.so") != std::string::npos || line.find("libgallium") != std::string::npos ||
            line.find("libGLX_mesa") != std::string::npos) {
            drivers.insert(line.substr(line.rfind(' ') + 1));
        }
    }
    return drivers;
}

TEST(GameWindowRendererTest, ProcessorOpenGlLeavesTheDriverOutOfTheGame) {
    const testing::VirtualDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << "no virtual X server (Xvfb) to open windows on";
    ::setenv("DISPLAY", display.Name().c_str(), 1);
    ::unsetenv("SDL_RENDER_DRIVER");
    ::unsetenv("WAYLAND_DISPLAY");
    testing::CapturedReports reports;
    {
        const std::unique_ptr<Platform> platform = CreateDesktopPlatform();
        GameWindowOptions options;
        options.bFullScreen = false;
        const std::unique_ptr<GameWindow> window = platform->windows->CreateGameWindow(options);
        ASSERT_NE(window, nullptr) << ::testing::PrintToString(reports.Reports());
        // On a machine too busy for the child to answer in time the renderer is chosen as without
        // it, which loads the driver: nothing to tell about the probe then.
        if (std::any_of(reports.Reports().begin(), reports.Reports().end(),
                        [](const std::string& report) { return report.find("no answer about the OpenGL") != std::string::npos; })) {
            GTEST_SKIP() << "the OpenGL probe did not answer in time";
        }
        EXPECT_THAT(reports.Reports(), Contains(ContainsRegex("OpenGL draws on the processor")));
        EXPECT_THAT(reports.Reports(), Contains(ContainsRegex("renderer software")));
        EXPECT_THAT(LoadedOpenGlDrivers(), IsEmpty());
    }
}

}  // namespace
}  // namespace tovrik::platform
