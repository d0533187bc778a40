// Where each user's own files go: the XDG data directory, by the base directory rules.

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

}  // namespace
}  // namespace tovrik::platform
