// Messages inside object trees: words joined by "_", the first the verb, the second its target or
// argument. The base vocabulary shows, hides, switches and forwards children, changes states and runs
// scripts; whatever an object does not handle goes up to its parent.
#include "objects/GameObject.h"

#include "core/StringFunctions.h"
#include "core/Text.h"
#include "objects/GlobalRegistries.h"

#include <array>

namespace tovrik {
namespace {

// The last dimensions asked for with "getcoords"; nothing in the engine reads them.
struct ObjectCoords {
    int16_t x = 0, y = 0, width = 0, height = 0;
};
ObjectCoords g_lastCoords;

}  // namespace

void GameObject::ForEachChild(std::string_view name, bool byType, const std::function<void(GameObject&)>& action) {
    std::vector<std::shared_ptr<GameObject>> matching;
    for (auto& entry : Children) {
        const std::string& key = byType ? entry.value->ObjectType : entry.value->ObjectName;
        if (EqualsNoCase(key, name)) matching.push_back(entry.value);
    }
    for (const auto& child : matching) action(*child);
}

void GameObject::NotifyParent(std::string_view message, bool verifyMode, bool& isValid) {
    if (const std::shared_ptr<ObjectParent> parent = Parent.lock()) {
        parent->HandleMessage(message, this, verifyMode, isValid);
    }
}

void GameObject::NotifyParent(std::string_view message) {
    bool isValid = false;
    NotifyParent(message, false, isValid);
}

void GameObject::NotifyChild(std::string_view message, std::string_view className) {
    ForEachChild(className, true, [&](GameObject& child) {
        bool isValid = false;
        child.HandleMessage(message, this, false, isValid);
    });
}

void GameObject::HandleMessage(std::string_view message, GameObject*, bool verifyMode, bool& isValid) {
    const std::vector<std::string> words = SplitNonEmpty(message, "_");
    if (words.empty()) return;
    const std::string& verb = words[0];
    const std::string target = words.size() > 1 ? words[1] : "";
    const auto forward = [&] { NotifyParent(message, verifyMode, isValid); };
    const auto has = [&](std::string_view word) { return ContainsNoCase(verb, word); };
    const auto is = [&](std::string_view word) { return EqualsNoCase(verb, word); };
    const auto deliver = [&](GameObject& child) {
        bool childValid = isValid;
        child.HandleMessage(JoinWords(words, 2, "_"), this, verifyMode, childValid);
    };

    if (has("showobj")) {
        ForEachChild(target, false, [](GameObject& child) { child.Visible = true; });
    } else if (has("runscript")) {
        RunNamedScript(target);
    } else if (is("useraction")) {
        UpdateGameObject(-1, -1, target);
    } else if (has("hidetype")) {
        ForEachChild(target, true, [](GameObject& child) { child.Visible = false; });
        forward();
    } else if (has("turnofftype")) {
        ForEachChild(target, true, [](GameObject& child) {
            child.Visible = false;
            child.TurnOff();
        });
        forward();
    } else if (has("turnontype")) {
        ForEachChild(target, true, [](GameObject& child) {
            child.Visible = true;
            child.TurnOn();
        });
        forward();
    } else if (has("hideobj")) {
        ForEachChild(target, false, [](GameObject& child) { child.Visible = false; });
        forward();
    } else if (is("addglobalobj")) {
        if (GlobalObjectExists(target)) AddChildObject(FindGlobalObject(target));
    } else if (has("showtype")) {
        ForEachChild(target, true, [](GameObject& child) { child.Visible = true; });
    } else if (has("totype")) {
        if (words.size() > 2) ForEachChild(target, true, deliver);
    } else if (has("toobj")) {
        if (words.size() <= 2) return;
        if (Children.Contains(target)) {
            ForEachChild(target, false, deliver);
        } else if (EqualsNoCase(target, "doctor")) {
            if (const std::shared_ptr<GameObject> doctor = FindGlobalObject("doctor")) deliver(*doctor);
        }
    } else if (is("toscreen")) {
        forward();
    } else if (is("runstate")) {
        RunState(target);
    } else if (is("processstate") || is("changestate")) {
        ProcessState(target);
    } else if (has("cs")) {
        forward();
    } else if (has("specialeffect")) {
        // consumed
    } else if (has("removeobj")) {
        if (!Children.Contains(target)) {
            forward();
            return;
        }
        while (Children.Contains(target)) RemoveChild(target);
    } else if (is("incrementstate")) {
        Interpret("change <incrementstate>");
    } else if (is("rundoctorstate")) {
        Interpret("mtp toobj_doctor_runstate_<currentstate><objectname>");
    } else if (is("getcoords")) {
        g_lastCoords = {xpos, ypos, width, height};
    } else {
        forward();
    }
}

}  // namespace tovrik
