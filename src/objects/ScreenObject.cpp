#include "objects/ScreenObject.h"

#include "core/StringFunctions.h"
#include "core/Text.h"
#include "objects/GlobalRegistries.h"
#include "objects/PathMacros.h"

#include <algorithm>

namespace tovrik {
namespace {

constexpr int16_t kToolBarY = 500;
constexpr size_t kChildrenWithoutScrolling = 9;
constexpr int kVisibleToolsWhenScrolling = 6;

bool IsTool(const GameObject& object) { return EqualsNoCase(object.ObjectType, "tool"); }

// The second word of a message, or "".
std::string SecondWord(std::string_view message) {
    const std::vector<std::string> words = SplitNonEmpty(message, "_");
    return words.size() > 1 ? words[1] : "";
}

}  // namespace

void ScreenObject::LoadObject(const std::string& objType, const std::string& objName,
                              const std::string& dataFileName, int16_t depth, std::weak_ptr<ObjectParent> parent,
                              int16_t& width, int16_t& height, const std::string& children,
                              const std::string& preferences, intptr_t DrawingSurfaceNew) {
    GameObject::LoadObject(objType, objName, dataFileName, depth, std::move(parent), width, height, children,
                           preferences, DrawingSurfaceNew);
    m_bToolsScreen = EqualsNoCase(objName, "tools");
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
            child->xpos = static_cast<int16_t>(button == 0 ? 15 : 570 + 50 * button);
            child->ypos = kToolBarY;
            child->Visible = true;
            ++button;
            continue;
        }
        const int shown = tool++ - m_nToolScroll;
        child->Visible = shown >= 0 && shown < kVisibleToolsWhenScrolling;
        if (!child->Visible) continue;
        child->xpos = static_cast<int16_t>(60 + 85 * shown);
        child->ypos = kToolBarY;
    }
}

void ScreenObject::RemoveToolsExcept(std::initializer_list<std::string_view> keep) {
    for (const auto& child : ChildrenSnapshot()) {
        const bool kept = std::any_of(keep.begin(), keep.end(),
                                      [&](std::string_view name) { return EqualsNoCase(child->ObjectName, name); });
        if (IsTool(*child) && !kept) RemoveChild(child->ObjectName);
    }
}

std::string ScreenObject::AnswerAddChildQuestion(std::string_view message) const {
    const std::string root = SecondWord(message);
    for (const auto& entry : Children) {
        if (EqualsNoCase(GetToolRootName(entry.value->ObjectName), root)) return "tool_alreadyhavetool";
    }
    if (Children.Count() > 11) return "tool_toomany";
    return "tool_yes_" + root;
}

void ScreenObject::HandleMessage(std::string_view message, GameObject* child, bool verifyMode, bool& isValid) {
    const auto has = [&](std::string_view word) { return ContainsNoCase(message, word); };
    if (has("addglobalobj")) {
        GameObject::HandleMessage(message, child, verifyMode, isValid);
        if (m_bToolsScreen && Children.Count() > 7) {
            m_nToolScroll = static_cast<int16_t>(Children.Count() - 8);
            LayOutToolBar();
        }
    } else if (EqualsNoCase(message, "inctoolcounter")) {
        if (Children.Count() >= static_cast<size_t>(m_nToolScroll) + kVisibleToolsWhenScrolling) ++m_nToolScroll;
        LayOutToolBar();
    } else if (EqualsNoCase(message, "dectoolcounter")) {
        if (m_nToolScroll > 0) --m_nToolScroll;
        LayOutToolBar();
    } else if ((has("tool") && !has("removeobj") && !has("runscript") && !has("toobj")) || has("subgame")) {
        NotifyParent(message, verifyMode, isValid);
    } else if (m_bToolsScreen && has("removeallchildren")) {
        RemoveToolsExcept({"handtool"});
    } else if (m_bToolsScreen && has("removechildren")) {
        RemoveToolsExcept({"handtool", "medicalbooktool"});
    } else if (m_bToolsScreen && has("addchild?")) {
        NotifyParent(AnswerAddChildQuestion(message), verifyMode, isValid);
    } else if (has("addchild")) {
        if (const std::shared_ptr<GameObject> global = FindGlobalObject(SecondWord(message))) {
            global->Parent = weak_from_this();
            GameObject::AddChildObject(global);
        }
    } else {
        GameObject::HandleMessage(message, child, verifyMode, isValid);
    }
}

}  // namespace tovrik
