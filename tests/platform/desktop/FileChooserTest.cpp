// The desktop file chooser, with small scripts standing in for zenity and kdialog: the arguments
// they receive, the path they print (spaces and quotes included), cancel, failure, a chooser that
// never answers, and a desktop without any chooser.

#include "TempDirectory.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopFileChooser.h"
#include "platform/desktop/DesktopTestSupport.h"
#include "platform/headless/HeadlessFileChooser.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace tovrik::platform {
namespace {

using testing::CapturedReports;

// The first filter names several patterns joined by semicolons; the choosers must receive them
// separated by spaces.
const std::vector<FileFilter> kPhotoFilters = {
    {"All Image Files (*.jpg, *.jpeg, *.bmp, *.gif)", "*.jpg;*.jpeg;*.bmp;*.gif"},
    {"JPEG Files (*.jpg, *.jpeg)", "*.jp*g"},
    {"Bitmap Files (*.bmp)", "*.bmp"},
    {"GIF Files (*.gif)", "*.gif"},
};
constexpr const char* kTitle = "Personalize Tovrik";
// How long the chooser waits for a chooser program; the never-answering test passes 200 ms
// instead.
constexpr auto kBound = std::chrono::seconds(10);

// Every fake chooser and its records live in one temporary folder per test.
class FileChooserTest : public ::testing::Test {
protected:
    // A fake chooser: records its arguments in NAME.args, prints the file "answer" (when the test
    // wrote one) and ends with the given status.
    std::string FakeChooser(const std::string& name, int status) {
        const std::string dir = m_dir.Path().string();
        // Arguments are written NUL-separated so ones with spaces or newlines read back exactly;
        // the answer is printed only when the test wrote one.
        return testing::WriteScript(m_dir.Path() / name, fmt::format(R"(
for a in "$@"; do printf '%s\0' "$a"; done > '{0}/{1}.args'
[ -e '{0}/answer' ] && cat '{0}/answer'
exit {2}
)", dir, name, status)).string();
    }
    // A path in a folder that is never made, so no program is found there.
    std::string Missing(const std::string& name) const { return (m_dir.Path() / "absent" / name).string(); }
    std::vector<std::string> ArgumentsReceived(const std::string& name) const {
        return testing::ReadNulSeparated(m_dir.Path() / (name + ".args"));
    }
    // A script writes its .args file only when it runs.
    bool WasRun(const std::string& name) const {
        return std::filesystem::exists(m_dir.Path() / (name + ".args"));
    }

    tovrik::testing::TempDirectory m_dir;
};

// Zenity is tried first: the title and each filter become one argument each, with " | " between
// label and patterns, and the path comes back without its trailing newline; kdialog is never
// started.
TEST_F(FileChooserTest, ZenityGetsTitleAndFiltersFirstOneFirst) {
    m_dir.Write("answer", "/home/kid/photo.jpg\n");
    DesktopFileChooser chooser(FakeChooser("zenity", 0), FakeChooser("kdialog", 0), kBound);
    EXPECT_EQ(chooser.ChooseFileToOpen(kTitle, kPhotoFilters), "/home/kid/photo.jpg");
    const std::vector<std::string> expected = {
        "--file-selection",
        "--title=Personalize Tovrik",
        "--file-filter=All Image Files (*.jpg, *.jpeg, *.bmp, *.gif) | *.jpg *.jpeg *.bmp *.gif",
        "--file-filter=JPEG Files (*.jpg, *.jpeg) | *.jp*g",
        "--file-filter=Bitmap Files (*.bmp) | *.bmp",
        "--file-filter=GIF Files (*.gif) | *.gif",
    };
    EXPECT_EQ(ArgumentsReceived("zenity"), expected);
    EXPECT_FALSE(WasRun("kdialog"));
}

struct AnswerCase {
    int nStatus;
    std::string strPrinted;
    std::optional<std::string> expectedPath;
    size_t nReports;
};

// Only the final newline is removed from the printed path: quotes, $(id) and a trailing space come
// through. Status 1, and status 0 with no output, give no path and no report; status 255 gives no
// path and one report. Zenity ran each time, so kdialog is never tried and a chooser counts as
// found.
TEST_F(FileChooserTest, ChosenPathCancelAndFailure) {
    const std::vector<AnswerCase> cases = {
        {0, "/home/kid/My \"best\" photo's $(id) ;x.jpg\n", "/home/kid/My \"best\" photo's $(id) ;x.jpg", 0},
        {0, "/home/kid/trailing space .jpg \n", "/home/kid/trailing space .jpg ", 0},
        {1, "", std::nullopt, 0},
        {0, "", std::nullopt, 0},
        {255, "", std::nullopt, 1},
    };
    for (const AnswerCase& testCase : cases) {
        SCOPED_TRACE(fmt::format("status {} printing {:?}", testCase.nStatus, testCase.strPrinted));
        m_dir.Write("answer", testCase.strPrinted);
        // The folder is shared by all cases, so kdialog's record from a previous case is removed
        // first.
        std::filesystem::remove(m_dir.Path() / "kdialog.args");
        CapturedReports reports;
        DesktopFileChooser chooser(FakeChooser("zenity", testCase.nStatus), FakeChooser("kdialog", 0), kBound);
        EXPECT_EQ(chooser.ChooseFileToOpen(kTitle, kPhotoFilters), testCase.expectedPath);
        EXPECT_EQ(reports.Reports().size(), testCase.nReports);
        EXPECT_FALSE(WasRun("kdialog")) << "a chooser that ran is not asked twice";
        EXPECT_FALSE(chooser.FoundNoChooser());
    }
}

// kdialog gets the title and the start folder "." as separate arguments, and all filters in one
// argument, each "patterns|label", joined by newlines.
TEST_F(FileChooserTest, KdialogStandsInWhenZenityIsMissing) {
    m_dir.Write("answer", "/home/kid/with space.gif\n");
    DesktopFileChooser chooser(Missing("zenity"), FakeChooser("kdialog", 0), kBound);
    EXPECT_EQ(chooser.ChooseFileToOpen(kTitle, kPhotoFilters), "/home/kid/with space.gif");
    const std::vector<std::string> expected = {
        "--title", "Personalize Tovrik", "--getopenfilename", ".",
        "*.jpg *.jpeg *.bmp *.gif|All Image Files (*.jpg, *.jpeg, *.bmp, *.gif)\n"
        "*.jp*g|JPEG Files (*.jpg, *.jpeg)\n"
        "*.bmp|Bitmap Files (*.bmp)\n"
        "*.gif|GIF Files (*.gif)",
    };
    EXPECT_EQ(ArgumentsReceived("kdialog"), expected);
}

// With both programs missing the chooser gives no path, reports once, and remembers that no
// chooser was found.
TEST_F(FileChooserTest, NoChooserInstalledGivesNoneWithReport) {
    CapturedReports reports;
    DesktopFileChooser chooser(Missing("zenity"), Missing("kdialog"), kBound);
    EXPECT_EQ(chooser.ChooseFileToOpen(kTitle, kPhotoFilters), std::nullopt);
    ASSERT_EQ(reports.Reports().size(), 1U);
    EXPECT_NE(reports.Reports()[0].find("neither"), std::string::npos);
    EXPECT_TRUE(chooser.FoundNoChooser());
}

TEST_F(FileChooserTest, ChooserThatNeverAnswersIsClosedAtTheBound) {
    // The script execs sleep 30; at the 200 ms bound the chooser gives up with no path and one
    // report, long before the sleep would end.
    const std::string sleeper = testing::WriteScript(m_dir.Path() / "zenity", "exec sleep 30\n").string();
    CapturedReports reports;
    DesktopFileChooser chooser(sleeper, Missing("kdialog"), std::chrono::milliseconds(200));
    EXPECT_EQ(chooser.ChooseFileToOpen(kTitle, kPhotoFilters), std::nullopt);
    EXPECT_EQ(reports.Reports().size(), 1U);
}

// The headless chooser answers nothing until SetAnswer gives it a path, and records how often it
// was shown and with what title and filters.
TEST(HeadlessDesktopServices, FilledInAndDrivenByTests) {
    const std::unique_ptr<Platform> platform = CreateHeadlessPlatform();
    ASSERT_NE(platform->shell, nullptr);
    ASSERT_NE(platform->instanceLock, nullptr);
    auto& chooser = dynamic_cast<HeadlessFileChooser&>(*platform->fileChooser);
    EXPECT_EQ(chooser.ChooseFileToOpen(kTitle, kPhotoFilters), std::nullopt);
    chooser.SetAnswer("/photos/kid.jpg");
    EXPECT_EQ(chooser.ChooseFileToOpen(kTitle, kPhotoFilters), "/photos/kid.jpg");
    EXPECT_EQ(chooser.TimesShown(), 2);
    EXPECT_EQ(chooser.LastTitle(), kTitle);
    EXPECT_EQ(chooser.LastFilters().size(), kPhotoFilters.size());
}

}  // namespace
}  // namespace tovrik::platform
