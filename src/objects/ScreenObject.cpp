/*
 * Runs a screen object on top of GameObject, adding tool bar layout for the screen named "tools"
 * and message handling of its own. m_bToolsScreen is set at load and decides whether turning on,
 * adding and removing children lay the bar out again. m_nToolScroll is moved by the scroll
 * messages and picks which tools the bar shows. HandleMessage sends each message through
 * kScreenRows, whose handlers in ScreenMessageRows reach the screen's private state; its last row
 * hands the message to GameObject::HandleMessage.
 */
#include "objects/ScreenObject.h"

#include "core/MessageTable.h"
#include "core/StringFunctions.h"
#include "core/Text.h"
#include "objects/GlobalRegistries.h"
#include "objects/PathMacros.h"

#include <algorithm>

namespace tovrik {
namespace {

constexpr int16_t kToolBarY = 500;
// With fewer than nine children every tool fits on the bar. From nine on, the non-tool children
// are shown as well and the tools scroll, six at a time.
constexpr size_t kChildrenWithoutScrolling = 9;
constexpr int kVisibleToolsWhenScrolling = 6;

bool IsTool(const GameObject& object) { return EqualsNoCase(object.ObjectType, "tool"); }

// The second word of a message, or "".
std::string SecondWord(std::string_view message) {
    const std::vector<std::string> words = SplitNonEmpty(message, "_");
    return words.size() > 1 ? words[1] : "";
}

}  // namespace

void ScreenObject::LoadObject(ObjectHeader& header, std::weak_ptr<ObjectParent> parent) {
    GameObject::LoadObject(header, std::move(parent));
    m_bToolsScreen = EqualsNoCase(header.strName, "tools");
}

void ScreenObject::TurnOn() {
    GameObject::TurnOn();
    if (m_bToolsScreen) LayOutToolBar();
}

void ScreenObject::AddChildObject(std::shared_ptr<GameObject> newObject) {
    GameObject::AddChildObject(std::move(newObject));
    if (m_bToolsScreen) LayOutToolBar();
}

void ScreenObject::RemoveChild(std::string_view Name) {
    GameObject::RemoveChild(Name);
    if (m_bToolsScreen) LayOutToolBar();
}

void ScreenObject::LayOutToolBar() {
    const std::vector<std::shared_ptr<GameObject>> children = ChildrenSnapshot();
    if (children.size() < kChildrenWithoutScrolling) {
        // On the unscrolled bar, tools sit at x = 60 + 85k in child order, so the eighth tool sits
        // at 655; every other child is hidden.
        int k = 0;
        for (const auto& child : children) {
            child->Visible = IsTool(*child);
            if (!child->Visible) continue;
            child->xpos = static_cast<int16_t>(60 + 85 * k++);
            child->ypos = kToolBarY;
        }
        return;
    }
    int button = 0;
    int tool = 0;
    for (const auto& child : children) {
        if (!IsTool(*child)) {
            // The first non-tool child goes to x = 15 and the later ones to 620, 670 and so on.
            child->xpos = static_cast<int16_t>(button == 0 ? 15 : 570 + 50 * button);
            child->ypos = kToolBarY;
            child->Visible = true;
            ++button;
            continue;
        }
        // Example: with m_nToolScroll at 2, the third to eighth tools show at x 60 to 485 and the
        // rest are hidden.
        const int shown = tool++ - m_nToolScroll;
        child->Visible = shown >= 0 && shown < kVisibleToolsWhenScrolling;
        if (!child->Visible) continue;
        child->xpos = static_cast<int16_t>(60 + 85 * shown);
        child->ypos = kToolBarY;
    }
}

void ScreenObject::RemoveToolsExcept(std::initializer_list<std::string_view> keep) {
    // Iterates a copy because each RemoveChild changes Children and, through the override, lays
    // the bar out again. Only tools are removed, and names match in any case.
    for (const auto& child : ChildrenSnapshot()) {
        const bool kept = std::any_of(keep.begin(), keep.end(),
                                      [&](std::string_view name) { return EqualsNoCase(child->ObjectName, name); });
        if (IsTool(*child) && !kept) RemoveChild(child->ObjectName);
    }
}

std::string ScreenObject::AnswerAddChildQuestion(std::string_view message) const {
    const std::string root = SecondWord(message);
    for (const auto& entry : Children) {
        // Any child whose tool root equals the message's second word (in any case) gives the
        // already-have answer; for example, "hand" meets a child named "handtool". This is checked
        // before the count, so a duplicate is reported even when the bar is full.
        if (EqualsNoCase(GetToolRootName(entry.value->ObjectName), root)) return "tool_alreadyhavetool";
    }
    // Twelve or more children are too many.
    if (Children.Count() > 11) return "tool_toomany";
    return "tool_yes_" + root;
}

// The message as the screen rows see it.
struct ScreenMessage {
    ScreenObject& self;
    std::string_view text;
    GameObject* child;

    // Calls GameObject's handler directly, because calling HandleMessage here would go through the
    // table again and reach this row once more.
    void ToBase() const { self.GameObject::HandleMessage(text, child); }
    void ToParent(std::string_view message) const { self.NotifyParent(message); }
};

// The screen rows; a friend of ScreenObject.
struct ScreenMessageRows {
    static bool OnToolsScreen(const ScreenMessage& m) { return m.self.m_bToolsScreen; }
    // The newest tools come into view.
    static void AddGlobalObj(ScreenMessage& m) {
        m.ToBase();
        ScreenObject& screen = m.self;
        if (screen.m_bToolsScreen && screen.Children.Count() > 7) {
            // Example: 10 children set the scroll to 2.
            screen.m_nToolScroll = static_cast<int16_t>(screen.Children.Count() - 8);
            screen.LayOutToolBar();
        }
    }
    static void IncToolCounter(ScreenMessage& m) {
        ScreenObject& screen = m.self;
        // Scrolls one step only while the children reach past the last visible slot: with 9
        // children the scroll goes from 3 to 4 but not from 4 to 5. The bar is laid out either
        // way.
        if (screen.Children.Count() >= static_cast<size_t>(screen.m_nToolScroll) + kVisibleToolsWhenScrolling) {
            ++screen.m_nToolScroll;
        }
        screen.LayOutToolBar();
    }
    static void DecToolCounter(ScreenMessage& m) {
        ScreenObject& screen = m.self;
        if (screen.m_nToolScroll > 0) --screen.m_nToolScroll;
        screen.LayOutToolBar();
    }
    // Tool and subgame messages belong to the game logic layer.
    static void ToParent(ScreenMessage& m) { m.ToParent(m.text); }
    static void RemoveAllChildren(ScreenMessage& m) { m.self.RemoveToolsExcept({"handtool"}); }
    static void RemoveChildren(ScreenMessage& m) { m.self.RemoveToolsExcept({"handtool", "medicalbooktool"}); }
    static void AddChildQuestion(ScreenMessage& m) { m.ToParent(m.self.AnswerAddChildQuestion(m.text)); }
    // The tool bar is laid out again at the next TurnOn or scroll.
    static void AddChild(ScreenMessage& m) {
        if (const std::shared_ptr<GameObject> global = FindGlobalObject(SecondWord(m.text))) {
            global->Parent = m.self.weak_from_this();
            // Added through GameObject's AddChildObject, which skips this class's relayout. A name
            // with no global object adds nothing.
            m.self.GameObject::AddChildObject(global);
        }
    }
    static void ToBase(ScreenMessage& m) { m.ToBase(); }
};

namespace {

using Row = MessageRow<ScreenMessage>;
using enum MessageTest;
using R = ScreenMessageRows;

// Every test reads the whole message.
constexpr Row kScreenRows[] = {
    {1, Contains, "addglobalobj", R::AddGlobalObj},
    {2, Equals, "inctoolcounter", R::IncToolCounter},
    {3, Equals, "dectoolcounter", R::DecToolCounter},
    {4, ContainsButNot, "tool", R::ToParent, {"removeobj", "runscript", "toobj"}},
    {4, Contains, "subgame", R::ToParent},
    {5, Contains, "removeallchildren", R::RemoveAllChildren, {}, R::OnToolsScreen},
    {6, Contains, "removechildren", R::RemoveChildren, {}, R::OnToolsScreen},
    {7, Contains, "addchild?", R::AddChildQuestion, {}, R::OnToolsScreen},
    {8, Contains, "addchild", R::AddChild},
    {9, Always, "", R::ToBase},
};

}  // namespace

// "inctoolcounter" and "dectoolcounter" also contain "tool", and any "addchild?" message also
// contains "addchild", so these messages match more than one row.
void ScreenObject::HandleMessage(std::string_view message, GameObject* child) {
    ScreenMessage screen{*this, message, child};
    DispatchMessage(kScreenRows, screen, MessageSubject{message, message});
}

}  // namespace tovrik
