// Unpacking bundle after bundle must leave the game directory as unpacking each into an empty one
// leaves it, whatever the last input or anyone else left there.
#include "FuzzGame.h"

#include "shell/GameFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace tovrik::fuzz {
namespace {

namespace fs = std::filesystem;

// The game directory's files with their contents, and its folders (with a trailing '/').
std::map<std::string, std::string> Held() {
    std::map<std::string, std::string> held;
    for (const auto& entry : fs::recursive_directory_iterator(FuzzGameDirectory())) {
        const std::string relative = entry.path().lexically_relative(FuzzGameDirectory()).string();
        if (entry.is_directory()) {
            held[relative + "/"] = "";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            held[relative] = std::string(std::istreambuf_iterator<char>(in), {});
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
        // The same names: contents only.
        {"=== Info/a.txt\nA1\n=== Info/Sub/b.txt\nB2 longer\n",
         {{"Info/", ""}, {"Info/Sub/", ""}, {"Info/a.txt", "A1\n"}, {"Info/Sub/b.txt", "B2 longer\n"}},
         "\\Info\\a.txt"},
        // A later file of the same path wins, however the earlier one changes.
        {"=== Info/a.txt\nX\n=== info/../Info/a.txt\nY\n", {{"Info/", ""}, {"Info/a.txt", "Y\n"}}, "\\Info\\a.txt"},
        {"=== Info/a.txt\nZ\n=== info/../Info/a.txt\nY\n", {{"Info/", ""}, {"Info/a.txt", "Y\n"}}, "\\Info\\a.txt"},
        {"=== Info/a.txt\nZ\n=== info/../Info/a.txt\nW\n", {{"Info/", ""}, {"Info/a.txt", "W\n"}}, "\\Info\\a.txt"},
        // A file where a folder was, and one that cannot lie below a file.
        {"=== ../out.txt\no\n=== Info\nI\n=== Info/c.txt\nC\n", {{"Info", "I\n"}}, "\\Info"},
        {"=== ../out.txt\no\n=== Info\nJ\n=== Info/c.txt\nC\n", {{"Info", "J\n"}}, "\\Info"},
        {"nothing but bytes", {}, ""},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(UnpackBundle(step.bundle), step.first) << step.bundle;
        EXPECT_EQ(Held(), step.expected) << step.bundle;
    }
}

TEST(FuzzGame, WhatOthersChangedIsPutRight) {
    using Files = std::map<std::string, std::string>;
    const std::string bundle = "=== Info/a.txt\nA\n=== Info/b.txt\nB\n";
    UnpackBundle(bundle);
    const Files expected = {{"Info/", ""}, {"Info/a.txt", "A\n"}, {"Info/b.txt", "B\n"}};
    // Written behind the unpacker's back, as a loader may write: rewritten, added, removed.
    ASSERT_TRUE(WriteGameFile("Info/a.txt", "changed"));
    ASSERT_TRUE(WriteGameFile("Info/new.txt", "new"));
    UnpackBundle(bundle);
    EXPECT_EQ(Held(), expected);
    // The same size at once after: no time or size tells it.
    ASSERT_TRUE(WriteGameFile("Info/a.txt", "X\n"));
    UnpackBundle(bundle);
    EXPECT_EQ(Held(), expected);
    fs::remove(FuzzGameDirectory() / "Info/b.txt");
    UnpackBundle(bundle);
    EXPECT_EQ(Held(), expected);
    // Renamed aside, a folder in a file's place, a new folder with files in it, a file at the top.
    fs::rename(FuzzGameDirectory() / "Info/a.txt", FuzzGameDirectory() / "Info/a.txt.unreadable");
    UnpackBundle(bundle);
    EXPECT_EQ(Held(), expected);
    fs::remove(FuzzGameDirectory() / "Info/b.txt");
    fs::create_directories(FuzzGameDirectory() / "Info/b.txt/inside");
    UnpackBundle(bundle);
    EXPECT_EQ(Held(), expected);
    ASSERT_TRUE(WriteGameFile("Info/Made/deep/c.txt", "c"));
    ASSERT_TRUE(WriteGameFile("top.txt", "t"));
    UnpackBundle(bundle);
    EXPECT_EQ(Held(), expected);
    // Changed behind its back and then unpacked with other names.
    ASSERT_TRUE(WriteGameFile("Info/a.txt", "changed"));
    UnpackBundle("=== Info/b.txt\nB\n=== Info/c.txt\nC\n");
    EXPECT_EQ(Held(), (Files{{"Info/", ""}, {"Info/b.txt", "B\n"}, {"Info/c.txt", "C\n"}}));
}

TEST(FuzzGame, TheResolverSeesNamesThatCameAndWent) {
    const std::string both = "=== Info/a.txt\nA\n=== Info/b.txt\nB\n";
    UnpackBundle(both);
    ASSERT_TRUE(FileExists("\\Info\\A.txt"));
    UnpackBundle("=== Info/b.txt\nB\n=== Info/c.txt\nC\n");
    EXPECT_FALSE(FileExists("\\Info\\A.txt"));
    EXPECT_TRUE(FileExists("\\Info\\C.txt"));
    UnpackBundle(both);
    EXPECT_TRUE(FileExists("\\Info\\A.txt"));
    EXPECT_FALSE(FileExists("\\Info\\C.txt"));
    // What the code under test wrote is gone at the next input, also for the resolver.
    ASSERT_TRUE(ReplaceGameFile("\\Info\\Saved.txt", "s"));
    ASSERT_TRUE(FileExists("\\Info\\saved.txt"));
    ASSERT_TRUE(KeepFileAside("\\Info\\a.txt", "unreadable"));
    UnpackBundle(both);
    EXPECT_FALSE(FileExists("\\Info\\saved.txt"));
    EXPECT_FALSE(FileExists("\\Info\\a.txt.unreadable"));
    EXPECT_TRUE(FileExists("\\Info\\A.txt"));
}

}  // namespace
}  // namespace tovrik::fuzz
