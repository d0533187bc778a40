// Damaged object files never crash the loader: a fixed-seed stream of mutations (lines dropped,
// doubled, swapped, replaced by words that mean something elsewhere, files cut short) is fed to the
// factory, which must answer with an object or none and a report.
#include "core/GameEnded.h"
#include "image/Bitmap.h"
#include "objects/GameObject.h"
#include "objects/ObjectFactory.h"

#include "EngineFixture.h"

#include <algorithm>
#include <fstream>
#include <random>

namespace tovrik {
namespace {

// Provides the engine globals, the game directory, fixture copying and the reports list.
class ObjectFilesFuzzTest : public testing::EngineFixture {};

// Splits on CRLF only. A trailing CRLF adds no empty last line, so Text(Lines(t)) gives back t for
// text that ends in CRLF.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return lines;
}

// Ends every line, the last included, with CRLF.
std::string Text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

TEST_F(ObjectFilesFuzzTest, DamagedFilesGiveAReportNotACrash) {
    CopyFixture("objects");
    image::Bitmap picture(200, 200);
    // Both pictures are written so that damage to the text files, not absent bitmaps, decides each
    // outcome.
    ASSERT_TRUE(platform->pictures->SaveBmp(picture, (game.Path() / "Info/Hall/floor1hall1.bmp").string()));
    ASSERT_TRUE(platform->pictures->SaveBmp(picture, (game.Path() / "Info/Hall/Hall.bmp").string()));
    Globals().g_bDirectX = false;
    Globals().g_colGlobalObjects = std::make_unique<KeyedCollection<std::shared_ptr<GameObject>>>();

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game.Path())) {
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    // Sorting fixes the directory walk's order, so the fixed seed picks the same files in every
    // run.
    std::sort(files.begin(), files.end());
    const std::vector<std::string> words = {"", " ", "nothing", "virtual", "stable", "stable+7", "3\\0", "-1",
                                            "99999", "x", "statedone", "loop", "GlobalObject_doctor",
                                            "<CurrentDirectory>\\..\\..\\..\\x.txt", "\\", "state_nothing"};
    std::mt19937 random(20261212);
    int loaded = 0;
    // Each round damages one line of one file in one of four ways: it drops the line, doubles it,
    // replaces it with a word from the list, or cuts the file there. It then loads the hall tree.
    for (int round = 0; round < 600; ++round) {
        const std::filesystem::path& file = files[random() % files.size()];
        std::ifstream in(file, std::ios::binary);
        const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> lines = Lines(original);
        // An empty file has no line to damage.
        if (lines.empty()) continue;
        const size_t at = random() % lines.size();
        switch (random() % 4) {
            case 0: lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at)); break;
            case 1: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), lines[at]); break;
            case 2: lines[at] = words[random() % words.size()]; break;
            case 3: lines.resize(at); break;
        }
        // The damaged copy replaces the file under its own relative path.
        game.Write(std::filesystem::relative(file, game.Path()), Text(lines));
        try {
            if (CreateObjectFromHeader("\\Info\\Hall\\Hall.txt", {})) ++loaded;
        } catch (const GameEnded&) {
            // "stable+0" on an X line ends the game by design.
        }
        // Restoring the original keeps damage from building up across rounds.
        game.Write(std::filesystem::relative(file, game.Path()), original);
    }
    EXPECT_GT(loaded, 0) << "some mutations leave a loadable tree";
    EXPECT_FALSE(reports.empty()) << "damage is reported";
}

}  // namespace
}  // namespace tovrik
