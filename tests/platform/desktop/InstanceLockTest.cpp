// The single-instance lock: a second holder is refused until the first lets go, programs the game
// starts do not keep it, a lock file that cannot be made does not stop the game, and neither does
// one that another user made; without a runtime directory the lock lies in a folder of the user's
// alone.

#include "TempDirectory.h"
#include "platform/desktop/ChildProcess.h"
#include "platform/desktop/DesktopTestSupport.h"
#include "platform/desktop/FileInstanceLock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

namespace tovrik::platform {
namespace {

using testing::CapturedReports;
namespace fs = std::filesystem;

// Another user's id, for files that this test gives away (only root can).
constexpr uid_t kOtherUser = 65534;

// Per-user folder name: for uid 1000, "tovrik-1000".
std::string OwnFolderName() { return "tovrik-" + std::to_string(::getuid()); }

// Each test gets its own temporary folder with the lock file path in it.
class InstanceLockTest : public ::testing::Test {
protected:
    std::string LockPath() const { return (m_dir.Path() / "tovrik.lock").string(); }
    tovrik::testing::TempDirectory m_dir;
};

// Acquiring a lock the same object already holds succeeds again; a second object on the same file
// is refused while the first holds it, gets it after Release, and then the first is refused.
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

// Destroying the holder without calling Release frees the lock for the next one.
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
    // The child is started while the lock is held and still runs when the second lock is tried;
    // the second succeeding shows the child does not hold the lock.
    ChildProcess longRunning({"sleep", "30"}, ChildProcess::Output::Inherit);  // killed at the end
    ASSERT_TRUE(longRunning.IsStarted());
    first.Release();
    FileInstanceLock second(LockPath());
    EXPECT_TRUE(second.TryAcquire());
}

// A lock file under a missing folder, and one whose place holds a symlink, cannot be made:
// TryAcquire still lets the game run but holds nothing and reports once.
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
    // The link's target is never created, so the lock was not opened through the link.
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "elsewhere")) << "the planted link was followed";
}

TEST_F(InstanceLockTest, LockFileOfAnotherUserNeitherStopsTheGameNorIsTaken) {
    // Only root can give the file to another user.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user";
    // Another user made the lock file first, open to all, and holds it.
    UniqueFd theirs(::open(LockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    ASSERT_TRUE(theirs.IsOpen());
    ASSERT_EQ(::fchmod(theirs.Get(), 0666), 0);
    ASSERT_EQ(::fchown(theirs.Get(), kOtherUser, kOtherUser), 0);
    // Whether the other user's file is free or locked by them, TryAcquire lets the game run
    // without taking the lock, and reports once.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held by them" : "not held");
        if (held) {
            ASSERT_EQ(::flock(theirs.Get(), LOCK_EX | LOCK_NB), 0);
        }
        CapturedReports reports;
        FileInstanceLock mine(LockPath());
        EXPECT_TRUE(mine.TryAcquire()) << "another user's lock was taken for a running game";
        EXPECT_FALSE(mine.IsHeld());
        EXPECT_EQ(reports.Reports().size(), 1U);
    }
}

// Without XDG_RUNTIME_DIR the default lock lies in /tmp/tovrik-<uid>, made with mode 0700; lstat
// checks the folder itself rather than what a link points to. The variable is put back afterwards.
TEST(InstanceLockPlace, WithoutRuntimeDirectoryInAPrivateTemporaryFolder) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::unsetenv("XDG_RUNTIME_DIR");
    const fs::path folder = fs::path("/tmp") / OwnFolderName();
    EXPECT_EQ(FileInstanceLock::DefaultPath(), (folder / "tovrik.lock").string());
    struct stat info {};
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700U);
    if (previous) ::setenv("XDG_RUNTIME_DIR", previous->c_str(), 1);
}

// An absolute runtime directory is used as it is and no folder is made; unset, empty or relative
// ones fall back to a folder made in the given temporary directory with owner-only permissions.
TEST(InstanceLockPlace, RuntimeDirectoryElsePrivateFolderMadeInTheTemporaryDirectory) {
    const struct {
        const char* runtimeDirectory;
        bool bTemporary;
    } cases[] = {{"/run/user/4242", false}, {nullptr, true}, {"", true}, {"relative/dir", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runtimeDirectory ? c.runtimeDirectory : "(unset)");
        tovrik::testing::TempDirectory temporary;
        const fs::path folder = temporary.Path() / OwnFolderName();
        const std::string expected = c.bTemporary ? (folder / "tovrik.lock").string() : "/run/user/4242/tovrik.lock";
        EXPECT_EQ(FileInstanceLock::PathFor(c.runtimeDirectory, temporary.Path()), expected);
        EXPECT_EQ(fs::exists(folder), c.bTemporary);
        if (c.bTemporary) {
            EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
            // Made once, the folder serves the next start.
            EXPECT_EQ(FileInstanceLock::PathFor(c.runtimeDirectory, temporary.Path()), expected);
        }
    }
}

// Whatever stands at the folder's place that is not this user's alone gives no place: the game runs
// unchecked, and it is said once.
TEST(InstanceLockPlace, FolderNotOfThisUserAloneGivesNoPlace) {
    // Each case plants something at the folder's place: a folder open or readable to others, a
    // link to a private folder, a plain file, or a folder of another user.
    const struct {
        const char* what;
        std::function<void(const fs::path& folder, const fs::path& temporary)> make;
        bool bNeedsRoot;
    } cases[] = {
        {"open to others", [](const fs::path& f, const fs::path&) { ::mkdir(f.c_str(), 0777); ::chmod(f.c_str(), 0777); }, false},
        {"readable by others", [](const fs::path& f, const fs::path&) { ::mkdir(f.c_str(), 0755); ::chmod(f.c_str(), 0755); }, false},
        {"a link to a private folder",
         [](const fs::path& f, const fs::path& t) {
             ::mkdir((t / "mine").c_str(), 0700);
             // The link's target is private, yet the link still gives no place: only a real folder
             // at that place is accepted.
             fs::create_symlink(t / "mine", f);
         },
         false},
        {"a file", [](const fs::path& f, const fs::path&) { const UniqueFd file(::open(f.c_str(), O_CREAT | O_WRONLY, 0600)); }, false},
        {"another user's", [](const fs::path& f, const fs::path&) { ::mkdir(f.c_str(), 0700); ::chown(f.c_str(), kOtherUser, kOtherUser); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Root-only cases are passed over with continue, so the other cases still run.
        if (c.bNeedsRoot && ::geteuid() != 0) continue;
        tovrik::testing::TempDirectory temporary;
        c.make(temporary.Path() / OwnFolderName(), temporary.Path());
        CapturedReports reports;
        // No place is given as an empty path, and a lock made with an empty path lets the game run
        // without holding anything.
        EXPECT_EQ(FileInstanceLock::PathFor(nullptr, temporary.Path()), "");
        EXPECT_EQ(reports.Reports().size(), 1U);
        FileInstanceLock nowhere("");
        EXPECT_TRUE(nowhere.TryAcquire());
        EXPECT_FALSE(nowhere.IsHeld());
    }
}

}  // namespace
}  // namespace tovrik::platform
