// Unpacking bundle after bundle must leave the game directory as unpacking each into an empty one
// leaves it, whatever the last input or the code under test left there.
#include "FuzzGame.h"

#include "shell/GameFiles.h"

#include <gtest/gtest.h>

#include <map>

namespace tovrik::fuzz {
namespace {

// The game directory's files with their contents, and its folders (with a trailing '/'), by their
// paths relative to it.
std::map<std::string, std::string> Held() {
    std::map<std::string, std::string> held;
    std::vector<std::string> folders{""};
    while (!folders.empty()) {
        const std::string folder = std::move(folders.back());
        folders.pop_back();
        for (const FolderEntry& entry : FuzzFiles().List(std::string(kFuzzGameDirectory) + '/' + folder)) {
            const std::string relative = folder + entry.name;
            if (entry.kind == EntryKind::Folder) {
                held[relative + "/"] = "";
                folders.push_back(relative + "/");
            } else {
                held[relative] = FuzzFiles().Read(std::string(kFuzzGameDirectory) + '/' + relative).value_or("?");
            }
        }
    }
    return held;
}

TEST(FuzzGame, SplitBundleKeepsEveryByteOfEachFile) {
    const Bundle files = SplitBundle("dropped\n=== a.txt\r\nx\r\n=== b\\c.txt\n===x\n=== d.txt");
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0], (std::pair<std::string_view, std::string_view>{"a.txt", "x\r\n"}));
    EXPECT_EQ(files[1], (std::pair<std::string_view, std::string_view>{"b\\c.txt", "===x\n"}));
    EXPECT_EQ(files[2], (std::pair<std::string_view, std::string_view>{"d.txt", ""}));
}

TEST(FuzzGame, EachUnpackLeavesWhatItsBundleMakes) {
    using Files = std::map<std::string, std::string>;
    struct Step {
        std::string bundle;
        Files expected;
        std::string first;
    };
    const Step steps[] = {
        {"=== Info/a.txt\nA1\n=== Info/Sub/b.txt\nB1\n",
         {{"Info/", ""}, {"Info/Sub/", ""}, {"Info/a.txt", "A1\n"}, {"Info/Sub/b.txt", "B1\n"}},
         "\\Info\\a.txt"},
        // A later file of the same path wins.
        {"=== Info/a.txt\nX\n=== info/../Info/a.txt\nY\n", {{"Info/", ""}, {"Info/a.txt", "Y\n"}}, "\\Info\\a.txt"},
        // A file where a folder was, one that cannot lie below a file, one that leaves the directory.
        {"=== ../out.txt\no\n=== Info\nI\n=== Info/c.txt\nC\n", {{"Info", "I\n"}}, "\\Info"},
        // A file cannot take a folder's place.
        {"=== Info/c.txt\nC\n=== Info\nI\n", {{"Info/", ""}, {"Info/c.txt", "C\n"}}, "\\Info\\c.txt"},
        {"nothing but bytes", {}, ""},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(UnpackBundle(step.bundle), step.first) << step.bundle;
        EXPECT_EQ(Held(), step.expected) << step.bundle;
    }
}

TEST(FuzzGame, EachInputFindsOnlyItsOwnFiles) {
    const std::string both = "=== Info/a.txt\nA\n=== Info/b.txt\nB\n";
    UnpackBundle(both);
    ASSERT_TRUE(FileExists("\\Info\\A.txt"));
    UnpackBundle("=== Info/b.txt\nB\n=== Info/c.txt\nC\n");
    EXPECT_FALSE(FileExists("\\Info\\A.txt"));
    EXPECT_TRUE(FileExists("\\Info\\C.txt"));
    // What the code under test wrote is gone at the next input, also for the resolver.
    ASSERT_TRUE(ReplaceGameFile("\\Info\\Saved.txt", "s"));
    ASSERT_TRUE(FileExists("\\Info\\saved.txt"));
    ASSERT_TRUE(KeepFileAside("\\Info\\b.txt", "unreadable"));
    UnpackBundle(both);
    EXPECT_EQ(Held(), (std::map<std::string, std::string>{{"Info/", ""}, {"Info/a.txt", "A\n"}, {"Info/b.txt", "B\n"}}));
    EXPECT_FALSE(FileExists("\\Info\\saved.txt"));
    EXPECT_FALSE(FileExists("\\Info\\b.txt.unreadable"));
    EXPECT_TRUE(FileExists("\\Info\\B.txt"));
    // A run's end lets the files go.
    EndRun();
    EXPECT_EQ(Held(), (std::map<std::string, std::string>{}));
}

}  // namespace
}  // namespace tovrik::fuzz
