// The ground of the subgame tests: the subgames' kinds registered, a parent at the top that records
// what reaches it, and tiny subgame screens written into the game directory. Each screen is a subgame
// Info/NAME/NAME.txt holding a play area (Info/NAME/area.txt) and hidden controls; its cells are solid
// squares, so a hit test is a plain rectangle. Shared by every screen: the subgame's data and states
// (Info/subgame/), the start control "Play1", and the cells' states "default" and "bad", a 40 x 40
// animation and its picture (Info/cells/).
#pragma once

#include "EngineFixture.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectParent.h"
#include "subgames/PlayAreaObject.h"
#include "subgames/SubgameKinds.h"

#include <fmt/format.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tovrik::testing {

class RecordingTop final : public ObjectParent {
public:
    void HandleMessage(std::string_view message, GameObject*) override { messages.emplace_back(message); }
    bool IsGameLogicLayer() const override { return true; }
    std::string ParentName() const override { return ""; }
    std::vector<std::string> messages;
};

class SubgameFixture : public EngineFixture {
protected:
    SubgameFixture() {
        RegisterSubgameKinds();
        WriteSharedFiles();
    }

    void WriteFile(const std::string& path, std::initializer_list<std::string_view> lines) {
        std::string text;
        for (std::string_view line : lines) text += fmt::format("{}\r\n", line);
        game.Write(path, text);
    }

    void WriteSharedFiles() {
        WriteFile("Info/subgame/screendata.txt",
                  {"\\Info\\subgame\\defaultstates.txt", "nothing", "nothing", "nothing", "-"});
        WriteFile("Info/subgame/defaultstates.txt", {"default", "nothing", "nothing", "nothing", "0", "0", "playing",
                                                     "nothing", "nothing", "nothing", "0", "0"});
        WriteFile("Info/subgame/play1.txt",
                  {"button", "Play1", "0", "0", "0", "0", "\\Info\\subgame\\screendata.txt", "nothing", ""});
        WriteFile("Info/cells/states.txt", {"default", "nothing", "still", "nothing", "0", "0", "bad", "nothing",
                                            "still", "nothing", "0", "0"});
        WriteFile("Info/cells/animation.txt", {"\\Info\\cells\\cell.bmp", "\\Info\\cells\\frames.txt", "still", "100",
                                               "nonloop", "nothing", "cell", "statedone"});
        WriteFile("Info/cells/frames.txt", {"cell", "nothing", "stable", "stable", "0", "0", "40", "40", "-"});
        WriteSquarePicture("Info/cells/cell.bmp", 40);
    }

    // The subgame NAME holding the play area of type `type` named `area` (its header Info/NAME/area.txt,
    // with the given preferences line) and the hidden controls whose headers are given. The play
    // area's data names Info/NAME/playarea.txt when playAreaFile is set, else nothing.
    void WriteSubgameScreen(const std::string& name, const std::string& type, const std::string& area,
                            std::string_view areaPreferences, bool playAreaFile,
                            std::initializer_list<std::string_view> controlHeaders) {
        WriteFile(fmt::format("Info/{0}/{0}.txt", name), {"subgame", name, "0", "0", "0", "0",
                                                           "\\Info\\subgame\\screendata.txt",
                                                           "<CurrentDirectory>\\children.txt", ""});
        std::string children = fmt::format("\\Info\\{}\\area.txt\r\n", name);
        for (std::string_view control : controlHeaders) children += fmt::format("{} visible_off\r\n", control);
        game.Write(fmt::format("Info/{}/children.txt", name), children);
        WriteFile(fmt::format("Info/{}/area.txt", name), {type, area, "0", "0", "0", "0",
                                                          "<CurrentDirectory>\\areadata.txt", "nothing",
                                                          areaPreferences});
        WriteFile(fmt::format("Info/{}/areadata.txt", name),
                  {"\\Info\\subgame\\defaultstates.txt", "nothing", "nothing", "nothing", "-",
                   playAreaFile ? "<CurrentDirectory>\\playarea.txt" : "nothing"});
    }

    // A 24-bit bitmap of one colour that is not the transparent one.
    void WriteSquarePicture(const std::string& path, int side) {
        const int rowBytes = (side * 3 + 3) / 4 * 4;
        const int dataBytes = rowBytes * side;
        std::string bmp = "BM";
        const auto put = [&](uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i) bmp += static_cast<char>((value >> (8 * i)) & 0xff);
        };
        put(54 + dataBytes, 4), put(0, 4), put(54, 4);
        put(40, 4), put(side, 4), put(side, 4), put(1, 2), put(24, 2), put(0, 4), put(dataBytes, 4);
        put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) put(0x30a050, 3);
            for (int pad = side * 3; pad < rowBytes; ++pad) bmp += '\0';
        }
        game.Write(path, bmp);
    }

    // Builds the subgame screen NAME under the recording top, switches it on and gives its play area.
    template <typename Area>
    Area& SwitchOnSubgame(const std::string& name, const std::string& area) {
        screen = CreateObjectFromHeader(fmt::format("\\Info\\{0}\\{0}.txt", name), top);
        if (!screen) throw std::runtime_error("the subgame screen " + name + " did not load");
        screen->TurnOn();
        return PlayArea<Area>(area);
    }
    template <typename Area>
    Area& PlayArea(const std::string& area) {
        return dynamic_cast<Area&>(**screen->Children.Find(area));
    }
    // A child of the subgame screen, such as its control "Play1".
    GameObject& Control(const std::string& name) { return **screen->Children.Find(name); }
    GameObject& Play1() { return Control("Play1"); }

    std::shared_ptr<RecordingTop> top = std::make_shared<RecordingTop>();
    std::shared_ptr<GameObject> screen;
};

}  // namespace tovrik::testing
