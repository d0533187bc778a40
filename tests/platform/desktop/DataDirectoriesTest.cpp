// Where each user's own files go: the XDG data directory, by the base directory rules, and in it a
// folder for each game other than the installed one.

#include "TempDirectory.h"
#include "platform/DataDirectories.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tovrik::platform {
namespace {

// Sets an environment variable (or unsets it, for none) for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (m_old) ::setenv(m_name, m_old->c_str(), 1);
        else ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(DataDirectoriesTest, UserFilesFollowXdgDataHomeElseTheHomeDirectory) {
    const struct {
        std::optional<std::string> dataHome;
        const char* expected;
    } cases[] = {
        {"/data/of/child", "/data/of/child/tovrik"},
        {std::nullopt, "/home/child/.local/share/tovrik"},
        {"", "/home/child/.local/share/tovrik"},
        {"relative/dir", "/home/child/.local/share/tovrik"},  // relative values are ignored
    };
    const ScopedVariable home("HOME", "/home/child");
    for (const auto& c : cases) {
        const ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(UserDataDirectory(), c.expected) << c.dataHome.value_or("(unset)");
    }
}

// The folder's name must not change between builds or runs: a changed name loses the saved games.
TEST(DataDirectoriesTest, EachGameHasAFolderOfItsOwnNamedTheSameEveryTime) {
    const ScopedVariable dataHome("XDG_DATA_HOME", "/data/of/child");
    const struct {
        const char* game;
        const char* folder;
    } cases[] = {
        {"/nowhere/games/tiny clinic", "/data/of/child/tovrik/games/tiny_clinic-f9ee7df2b892c495"},
        {"/nowhere/games/tiny clinic/", "/data/of/child/tovrik/games/tiny_clinic-f9ee7df2b892c495"},
        {"/nowhere/.hidden", "/data/of/child/tovrik/games/_hidden-f680dd00a0e7cecd"},
        {"/", "/data/of/child/tovrik/games/game-af63a24c860189fe"},
    };
    for (const auto& c : cases) EXPECT_EQ(UserDataDirectoryForGame(c.game), c.folder) << c.game;

    // Two copies of one game have two folders; one game reached through a link has one.
    tovrik::testing::TempDirectory games;
    std::filesystem::create_directories(games.Path() / "a" / "tinyclinic");
    std::filesystem::create_directories(games.Path() / "b" / "tinyclinic");
    std::filesystem::create_directory_symlink(games.Path() / "a" / "tinyclinic", games.Path() / "linked");
    const std::filesystem::path first = UserDataDirectoryForGame(games.Path() / "a" / "tinyclinic");
    EXPECT_NE(first, UserDataDirectoryForGame(games.Path() / "b" / "tinyclinic"));
    EXPECT_EQ(first, UserDataDirectoryForGame(games.Path() / "linked"));
    EXPECT_EQ(first.filename().string().substr(0, 11), "tinyclinic-");
}

}  // namespace
}  // namespace tovrik::platform
