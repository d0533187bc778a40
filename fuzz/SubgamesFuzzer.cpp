// The subgames' data and play: the input is a bundle of game files (see FuzzGame.h) whose first file is
// the header the factory builds from, usually a subgame screen with its play area and point system;
// the other files are what it names, the cells' data files the play areas find by name (cell sets,
// wall and divisor files, "\info\shooterdata.txt" and the shooter's cell list), and "play": what
// happens once the object is switched on, one step a line:
//   tick MS       virtual time goes on by MS milliseconds (all ticks of a run together at most 10 s)
//   click X Y     a click at (X, Y);  move X Y  the pointer moves there
//   anything else a message every object of the tree hears, such as "startgame" or
//                 "addpoints_hits_1_misses_2"
// A bundle without "play" plays a short game. Each run starts on a fresh platform, so the virtual clock
// and the random numbers it seeds are the same whatever ran before. Playing must never crash, and once
// the object is switched off and released, as the game leaves a screen, no timer may run on.
#include "core/GameEnded.h"
#include "core/Numbers.h"
#include "core/StringFunctions.h"
#include "core/Text.h"
#include "core/TextStream.h"
#include "objects/GameObject.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectParent.h"
#include "platform/Platform.h"
#include "shell/GlobalVariables.h"
#include "subgames/SubgameKinds.h"

#include "FuzzGame.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace tovrik::fuzz {
namespace {

constexpr std::string_view kPlayFile = "play";
constexpr int64_t kMostPlayMs = 10'000;
constexpr std::string_view kShortGame = "startgame\ntick 1500\nclick 400 300\nmove 200 535\ntick 1500\n";

class TopParent final : public ObjectParent {
public:
    void HandleMessage(std::string_view, GameObject*) override {}
    bool IsGameLogicLayer() const override { return true; }
    std::string ParentName() const override { return ""; }
};

// The object and every object below it, as they stand now.
void CollectTree(const std::shared_ptr<GameObject>& object, std::vector<std::shared_ptr<GameObject>>& tree) {
    tree.push_back(object);
    for (const auto& child : object->ChildrenSnapshot()) CollectTree(child, tree);
}

class Player {
public:
    explicit Player(std::shared_ptr<GameObject> root) : m_root(std::move(root)) {}

    void Step(std::string_view line) {
        const std::vector<std::string> words = SplitNonEmpty(line, " ");
        if (words.empty()) return;
        if (words.size() == 2 && EqualsNoCase(words[0], "tick")) return Tick(words[1]);
        if (words.size() == 3 && EqualsNoCase(words[0], "click")) return Point(words, "handmouseclick");
        if (words.size() == 3 && EqualsNoCase(words[0], "move")) return Point(words, "handmouseover");
        std::vector<std::shared_ptr<GameObject>> tree;
        CollectTree(m_root, tree);
        for (const auto& object : tree) object->HandleMessage(line, nullptr);
    }

private:
    void Tick(const std::string& text) {
        const int64_t ms = std::min<int64_t>(TextToInt16(text).value_or(0), kMostPlayMs - m_nPlayedMs);
        if (ms <= 0) return;
        m_nPlayedMs += ms;
        platform::Platform& engine = platform::CurrentPlatform();
        platform::AdvanceVirtualTime(*engine.virtualClock, *engine.timers, ms);
    }

    void Point(const std::vector<std::string>& words, std::string_view action) {
        const std::optional<int16_t> x = TextToInt16(words[1]);
        const std::optional<int16_t> y = TextToInt16(words[2]);
        if (x && y) m_root->UpdateGameObject(*x, *y, action);
    }

    std::shared_ptr<GameObject> m_root;
    int64_t m_nPlayedMs = 0;
};

std::string_view PlayOf(const Bundle& files) {
    std::string_view play = kShortGame;
    for (const auto& [path, content] : files) {
        if (path == kPlayFile) play = content;
    }
    return play;
}

void Play(const std::string& header, std::string_view play) {
    static const bool registered = (RegisterSubgameKinds(), true);
    (void)registered;
    Globals().g_bAppActive = true;
    const auto top = std::make_shared<TopParent>();
    const std::shared_ptr<GameObject> root = CreateObjectFromHeader(header, top);
    if (!root) return;
    try {
        root->TurnOn();
        Player player(root);
        for (const std::string& line : SplitLines(play)) player.Step(line);
        root->TurnOff();
    } catch (const GameEnded&) {
        // Data may end the game on purpose (a state that says so); that is a clean end.
        root->TurnOff();
    }
    root->Release(true);
}

}  // namespace
}  // namespace tovrik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tovrik;
    fuzz::FreshEngine();
    const fuzz::Bundle files = fuzz::SplitBundle(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string header = fuzz::UnpackFiles(files);
    if (!header.empty()) fuzz::Play(header, fuzz::PlayOf(files));
    // A timer left running would tick an object that is off and released (or one nothing holds but
    // the animated objects) for as long as the game runs.
    if (platform::CurrentPlatform().timers->Count() != 0) std::abort();
    fuzz::EndRun();
    return 0;
}
