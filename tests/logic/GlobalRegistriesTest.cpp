// The global registries loaded from the files of "\Info\", with either line ending: paths expanded
// from "<GlobalDirectory>\", a second record of one name reported and the first kept, a record cut
// short by the end of its file reported; and the global objects' release at shutdown.
#include "objects/GlobalRegistries.h"

#include "image/Bitmap.h"
#include "objects/GameObject.h"
#include "objects/SoundState.h"
#include "scripting/ScriptState.h"

#include "EngineFixture.h"
#include "objects/ObjectBuilder.h"

#include <algorithm>
#include <cstdint>

namespace tovrik {
namespace {

// A 24-bit BMP of one colour.
std::string Bmp(int32_t width, int32_t height) {
    // Rows are padded to a multiple of four bytes: width 3 makes 9 bytes, padded to 12; width 5
    // makes 15, padded to 16.
    const int32_t row = (width * 3 + 3) / 4 * 4;
    // Writes a value as the given number of little-endian bytes.
    const auto le = [](uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
        return out;
    };
    // The pixel data size: the 3 x 2 picture takes 12 * 2 = 24 bytes, so its file is 54 + 24 = 78
    // bytes.
    const uint32_t size = static_cast<uint32_t>(row * height);
    // A 14-byte file header and a 40-byte info header put the pixels at offset 54. The picture has
    // one plane and 24 bits, and every pixel byte is the same, which gives one colour.
    return "BM" + le(54 + size, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(width, 4) + le(height, 4) + le(1, 2) +
           le(24, 2) + le(0, 4) + le(size, 4) + le(2835, 4) + le(2835, 4) + le(0, 4) + le(0, 4) +
           std::string(size, '\x40');
}

// Each test runs once with each line ending.
class GlobalRegistriesTest : public testing::EngineFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // Each registry holds a good record, a second record whose name differs only in letter case,
    // and a last record cut short. Two bitmaps of different widths show which picture record was
    // kept.
    void SetUp() override {
        const std::string G = "<GlobalDirectory>\\";
        Write("Info/globalsoundstates.txt", {"beep", G + "beep.wav", "loop", "-",  //
                                             "BEEP", G + "other.wma", "nonloop", "-",  //
                                             "ding", G + "Sounds\\ding.wma", "nonloop", "-",  //
                                             "tail", G + "tail.wma"});
        Write("Info/globalscriptstates.txt", {"hello", G + "hello.txt", "-",  //
                                              "Hello", G + "other.txt", "-",  //
                                              "bye"});
        Write("Info/GlobalReferences/hello.txt", {"begin", "mtp first", "end"});
        Write("Info/GlobalReferences/other.txt", {"begin", "mtp second", "end"});
        Write("Info/globalpictures.txt", {"block", G + "Pictures\\block.bmp", "-",  //
                                          "BLOCK", G + "other.bmp", "-",  //
                                          "half", G + "half.bmp"});
        game.Write("Info/GlobalReferences/Pictures/block.bmp", Bmp(3, 2));
        game.Write("Info/GlobalReferences/other.bmp", Bmp(5, 5));
        // Every object shares this data file, which names one default state.
        Write("Info/GlobalReferences/data.txt", {"\\Info\\GlobalReferences\\states.txt", "nothing", "nothing", "nothing", "-"});
        Write("Info/GlobalReferences/states.txt", {"default", "nothing", "nothing", "nothing", "0", "0"});
        WriteObject("spot", "nothing");
        WriteObject("doctor", "nothing");
        WriteObject("holder", "\\Info\\GlobalReferences\\holderchildren.txt");
        // The holder's child list names the global spot, which is attached by name.
        Write("Info/GlobalReferences/holderchildren.txt", {"GlobalObject_spot"});
        Write("Info/globalgameobjects.txt", {Header("spot"), Header("doctor"), Header("holder")});
        Write("Info/globalHotspotobjects.txt", {Header("doctor")});  // listed in both files
    }

    // The ending is appended after every line, including the last, so each file ends with a line
    // ending.
    void Write(const std::string& path, std::initializer_list<std::string> lines) {
        std::string text;
        for (const std::string& line : lines) text += line + GetParam();
        game.Write(path, text);
    }
    static std::string Header(const std::string& name) { return "\\Info\\GlobalReferences\\" + name + ".txt"; }
    // An object file has nine lines: type, name, four zeros, the data file, the children file or
    // "nothing", and an empty line.
    void WriteObject(const std::string& name, const std::string& children) {
        Write("Info/GlobalReferences/" + name + ".txt",
              {"button", name, "0", "0", "0", "0", "\\Info\\GlobalReferences\\data.txt", children, ""});
    }
    // How many reports name all the given words.
    size_t ReportsNaming(std::initializer_list<const char*> words) const {
        // A report counts only if it contains every one of the words.
        return static_cast<size_t>(std::count_if(reports.begin(), reports.end(), [&](const std::string& report) {
            return std::all_of(words.begin(), words.end(), [&](const char* w) { return report.find(w) != std::string::npos; });
        }));
    }
    // The game-objects file is loaded first, so the second build of doctor is the one reported,
    // naming the hotspot file.
    void LoadObjects() {
        LoadGlobalGameObjects("globalgameobjects.txt", layer);
        LoadGlobalGameObjects("globalHotspotobjects.txt", layer);
    }

    std::shared_ptr<testing::RecordingParent> layer = std::make_shared<testing::RecordingParent>(true);
};

// The name comes from the second character of the ending: '\n' for "\r\n" gives CrLf, while the
// terminating '\0' of "\n" gives Lf.
INSTANTIATE_TEST_SUITE_P(LineEndings, GlobalRegistriesTest, ::testing::Values("\r\n", "\n"),
                         [](const auto& info) { return std::string(info.param[1] ? "CrLf" : "Lf"); });

TEST_P(GlobalRegistriesTest, SoundStates) {
    LoadGlobalSoundStates();
    // Only beep and ding are loaded: BEEP is refused as a second beep, and tail is cut short.
    ASSERT_EQ(Globals().g_colGlobalSoundStates->Count(), 2u);
    // The lookup ignores letter case, as the record written "beep" is found as "Beep".
    const std::shared_ptr<SoundState> beep = FindGlobalSoundState("Beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->Sound, "\\Info\\GlobalReferences\\beep.wma") << "expanded, and a .wav name plays its .wma";
    EXPECT_TRUE(beep->DoWeLoop) << "the first of the two records named beep";
    const std::shared_ptr<SoundState> ding = FindGlobalSoundState("ding");
    ASSERT_TRUE(ding);
    EXPECT_EQ(ding->Sound, "\\Info\\GlobalReferences\\Sounds\\ding.wma");
    EXPECT_FALSE(ding->DoWeLoop);
    // A record cut short is reported and never registered.
    EXPECT_FALSE(FindGlobalSoundState("tail"));
    EXPECT_EQ(ReportsNaming({"globalsoundstates.txt", "BEEP"}), 1u);
    EXPECT_EQ(ReportsNaming({"globalsoundstates.txt", "ends inside a record"}), 1u);
}

TEST_P(GlobalRegistriesTest, ScriptStates) {
    LoadGlobalScriptStates();
    // Only hello is loaded: Hello is a duplicate, and bye has no path.
    ASSERT_EQ(Globals().g_colGlobalScriptStates->Count(), 1u);
    const std::shared_ptr<ScriptState> hello = FindGlobalScriptState("HELLO");
    ASSERT_TRUE(hello);
    std::vector<std::string> lines;
    hello->PrintScript(lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "mtp first"), lines.end()) << "the first record is kept";
    EXPECT_EQ(ReportsNaming({"globalscriptstates.txt", "Hello"}), 1u);
    EXPECT_EQ(ReportsNaming({"globalscriptstates.txt", "bye"}), 1u);
}

TEST_P(GlobalRegistriesTest, Pictures) {
    LoadGlobalPictures();
    // Only block is loaded. Its width of 3 shows it came from block.bmp rather than the 5-wide
    // other.bmp.
    ASSERT_EQ(Globals().g_colGlobalPictures->Count(), 1u);
    const std::shared_ptr<PictureReference> block = FindGlobalPicture("Block");
    ASSERT_TRUE(block);
    EXPECT_EQ(block->m_strObjectPicture, "\\Info\\GlobalReferences\\Pictures\\block.bmp");
    ASSERT_TRUE(block->m_ptrPictureBitmap);
    EXPECT_EQ(block->m_ptrPictureBitmap->Width(), 3) << "the first of the two records named block";
    EXPECT_FALSE(FindGlobalPicture("half"));
    EXPECT_EQ(ReportsNaming({"globalpictures.txt", "BLOCK"}), 1u);
    EXPECT_EQ(ReportsNaming({"globalpictures.txt", "ends inside a record"}), 1u);
}

TEST_P(GlobalRegistriesTest, GameObjectsFromBothFiles) {
    LoadObjects();
    // Three objects are loaded, although doctor is listed in both files.
    EXPECT_EQ(Globals().g_colGlobalObjects->Count(), 3u);
    EXPECT_TRUE(GlobalObjectExists("Doctor"));
    // Global objects are parented to the layer they were loaded with.
    EXPECT_EQ(FindGlobalObject("doctor")->GetParent(), layer);
    EXPECT_EQ(FindGlobalObject("holder")->Children.Count(), 1u) << "a global child is attached by name";
    EXPECT_EQ(ReportsNaming({"globalHotspotobjects.txt", "doctor"}), 1u) << "built twice, registered once";
    EXPECT_FALSE(GlobalObjectExists("nobody"));
}

TEST_P(GlobalRegistriesTest, TheFinalReleaseTakesGlobalChildrenToo) {
    LoadObjects();
    const std::shared_ptr<GameObject> holder = FindGlobalObject("holder");
    const std::shared_ptr<GameObject> spot = FindGlobalObject("spot");
    // An ordinary release leaves a registered child alone: other screens may show it.
    holder->Release(true);
    EXPECT_FALSE(spot->m_colObjStates.Empty());

    ASSERT_TRUE(holder->Children.Add("spot", spot));
    // While the flag is set, GlobalObjectExists reports false, so the release treats spot as an
    // ordinary child and empties its states.
    Globals().g_bReleasingObjects = true;
    EXPECT_FALSE(GlobalObjectExists("spot"));
    holder->Release(true);
    EXPECT_TRUE(spot->m_colObjStates.Empty()) << "during the final release nothing counts as registered";
    // Clearing the flag makes the registry visible again.
    Globals().g_bReleasingObjects = false;
    EXPECT_TRUE(GlobalObjectExists("spot"));
}

// The missing file is reported by its path under the game directory, with backslashes, in exactly
// one message box.
TEST_P(GlobalRegistriesTest, AMissingRegistryFileIsReportedAndLoadsNothing) {
    std::filesystem::remove(game.Path() / "Info" / "globalpictures.txt");
    LoadGlobalPictures();
    EXPECT_FALSE(FindGlobalPicture("block"));
    ASSERT_EQ(messageBoxes->shown.size(), 1u);
    EXPECT_EQ(messageBoxes->shown[0].text, "File \\Info\\globalpictures.txt not found");
}

}  // namespace
}  // namespace tovrik
