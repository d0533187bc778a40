// The single-instance lock: a second holder is refused until the first lets go, programs the game
// starts do not keep it, and a lock file that cannot be made does not stop the game.

#include "TempDirectory.h"
#include "platform/desktop/ChildProcess.h"
#include "platform/desktop/DesktopTestSupport.h"
#include "platform/desktop/FileInstanceLock.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace tovrik::platform {
namespace {

using testing::CapturedReports;

class InstanceLockTest : public ::testing::Test {
protected:
    std::string LockPath() const { return (m_dir.Path() / "tovrik.lock").string(); }
    tovrik::testing::TempDirectory m_dir;
};

TEST_F(InstanceLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    FileInstanceLock first(LockPath());
    FileInstanceLock second(LockPath());
    ASSERT_TRUE(first.TryAcquire());
    EXPECT_TRUE(first.IsHeld());
    EXPECT_TRUE(first.TryAcquire()) << "taking a held lock again";

    EXPECT_FALSE(second.TryAcquire());
    EXPECT_FALSE(second.IsHeld());

    first.Release();
    EXPECT_FALSE(first.IsHeld());
    EXPECT_TRUE(second.TryAcquire());
    EXPECT_FALSE(first.TryAcquire());
}

TEST_F(InstanceLockTest, EndOfHolderReleasesTheLock) {
    auto holder = std::make_unique<FileInstanceLock>(LockPath());
    ASSERT_TRUE(holder->TryAcquire());
    FileInstanceLock next(LockPath());
    EXPECT_FALSE(next.TryAcquire());
    holder.reset();
    EXPECT_TRUE(next.TryAcquire());
}

TEST_F(InstanceLockTest, StartedProgramDoesNotKeepTheLock) {
    FileInstanceLock first(LockPath());
    ASSERT_TRUE(first.TryAcquire());
    ChildProcess longRunning({"sleep", "30"}, ChildProcess::Output::Inherit);  // killed at the end
    ASSERT_TRUE(longRunning.IsStarted());
    first.Release();
    FileInstanceLock second(LockPath());
    EXPECT_TRUE(second.TryAcquire());
}

TEST_F(InstanceLockTest, LockFileThatCannotBeMadeLetsTheGameRun) {
    std::filesystem::create_symlink(m_dir.Path() / "elsewhere", m_dir.Path() / "planted.lock");
    const std::vector<std::string> paths = {(m_dir.Path() / "missing" / "tovrik.lock").string(),
                                            (m_dir.Path() / "planted.lock").string()};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        CapturedReports reports;
        FileInstanceLock lock(path);
        EXPECT_TRUE(lock.TryAcquire());
        EXPECT_FALSE(lock.IsHeld());
        EXPECT_EQ(reports.Reports().size(), 1U);
    }
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "elsewhere")) << "the planted link was followed";
}

TEST(InstanceLockPlace, RuntimeDirectoryElseTemporaryDirectory) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    const std::string fallback = "/tmp/tovrik-" + std::to_string(::getuid()) + ".lock";

    ::setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
    EXPECT_EQ(FileInstanceLock::DefaultPath(), "/run/user/4242/tovrik.lock");
    ::setenv("XDG_RUNTIME_DIR", "", 1);
    EXPECT_EQ(FileInstanceLock::DefaultPath(), fallback);
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(FileInstanceLock::DefaultPath(), fallback);

    if (previous) {
        ::setenv("XDG_RUNTIME_DIR", previous->c_str(), 1);
    }
}

}  // namespace
}  // namespace tovrik::platform
