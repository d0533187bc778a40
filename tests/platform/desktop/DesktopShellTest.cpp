// Opening web addresses: which addresses are handed over, and that the opener program receives the
// address as one unchanged argument without the game waiting for it.

#include "TempDirectory.h"
#include "platform/desktop/DesktopTestSupport.h"
#include "platform/desktop/XdgDesktopShell.h"
#include "platform/headless/HeadlessDesktopShell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fmt/format.h>

namespace tovrik::platform {
namespace {

using namespace std::string_literals;
using testing::CapturedReports;

struct AddressCase {
    std::string strAddress;
    bool bOpened;
};

TEST(WebAddressRules, OnlyHttpHttpsAndMailtoAreHandedOver) {
    const std::vector<AddressCase> cases = {
        {"http://example.org/", true},
        {"https://example.org/games?a=1&b=2", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"mailto:help@example.org", true},
        {"https://example.org/a b", true},
        {"", false},
        {"http:", false},
        {"example.org", false},
        {"ftp://example.org/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"httpx://example.org/", false},
        {"https//example.org/", false},
        {"-https://example.org/", false},
        {"--help", false},
        {" https://example.org/", false},
        {"https://example.org/\nsecond line", false},
        {"https://example.org/\0hidden"s, false},
    };
    for (const AddressCase& testCase : cases) {
        SCOPED_TRACE(fmt::format("{:?}", testCase.strAddress));
        CapturedReports reports;
        HeadlessDesktopShell shell;
        EXPECT_EQ(shell.OpenWebAddress(testCase.strAddress), testCase.bOpened);
        const std::vector<std::string> expectedOpened =
            testCase.bOpened ? std::vector<std::string>{testCase.strAddress} : std::vector<std::string>{};
        EXPECT_EQ(shell.OpenedAddresses(), expectedOpened);
        EXPECT_EQ(reports.Reports().size(), testCase.bOpened ? 0U : 1U);
    }
}

// A fake opener first on PATH. It waits (boundedly) until the test says "go", which the test only
// does after OpenWebAddress has returned: an opener waited for in the foreground would show as
// "gave-up". Then it writes "released|gave-up", its pid and its arguments, NUL-separated.
class FakeOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string dir = m_dir.Path().string();
        testing::WriteScript(m_dir.Path() / "xdg-open", fmt::format(R"(
i=0
while [ ! -e '{0}/go' ] && [ $i -lt 500 ]; do sleep 0.02; i=$((i+1)); done
{{ if [ -e '{0}/go' ]; then printf 'released\0'; else printf 'gave-up\0'; fi
   printf '%s\0' "$$"
   for a in "$@"; do printf '%s\0' "$a"; done; }} > '{0}/args.tmp'
mv '{0}/args.tmp' '{0}/args'
)", dir));
        const char* path = std::getenv("PATH");
        m_strOldPath = path != nullptr ? path : "";
        ::setenv("PATH", (dir + ":" + m_strOldPath).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", m_strOldPath.c_str(), 1); }

    // Opens the address and returns what the opener wrote.
    std::vector<std::string> OpenAndCollect(const std::string& address) {
        std::filesystem::remove(m_dir.Path() / "args");
        std::filesystem::remove(m_dir.Path() / "go");
        XdgDesktopShell shell;
        EXPECT_TRUE(shell.OpenWebAddress(address));
        m_dir.Write("go", "");
        EXPECT_TRUE(testing::WaitForFile(m_dir.Path() / "args"));
        return testing::ReadNulSeparated(m_dir.Path() / "args");
    }

    tovrik::testing::TempDirectory m_dir;
    std::string m_strOldPath;
};

TEST_F(FakeOpenerTest, AddressArrivesAsOneUnchangedArgumentWithoutWaiting) {
    const std::vector<std::string> addresses = {
        "https://example.org/a b  c",
        R"(https://example.org/?q="quoted"&x='single')",
        "https://example.org/;rm -rf ~;",
        "https://example.org/$(touch pwned)`id`|cat",
        "mailto:help@example.org?subject=Hi there&body=$HOME",
    };
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        const std::vector<std::string> fields = OpenAndCollect(address);
        ASSERT_EQ(fields.size(), 3U);
        EXPECT_EQ(fields[0], "released");
        EXPECT_EQ(fields[2], address);
    }
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "pwned"));
}

TEST_F(FakeOpenerTest, FinishedOpenerLeavesNoZombie) {
    const std::vector<std::string> fields = OpenAndCollect("https://example.org/");
    ASSERT_EQ(fields.size(), 3U);
    // A reaped child disappears from /proc; an unreaped one stays there as a zombie.
    const std::filesystem::path processEntry = "/proc/" + fields[1];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::filesystem::exists(processEntry) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(std::filesystem::exists(processEntry));
}

TEST(XdgDesktopShell, MissingOpenerIsReportedNotFatal) {
    CapturedReports reports;
    XdgDesktopShell shell("/nonexistent/xdg-open");
    EXPECT_FALSE(shell.OpenWebAddress("https://example.org/"));
    ASSERT_EQ(reports.Reports().size(), 1U);
    EXPECT_NE(reports.Reports()[0].find("cannot start"), std::string::npos);
}

}  // namespace
}  // namespace tovrik::platform
