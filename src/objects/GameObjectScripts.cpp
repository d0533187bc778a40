// Scripts on a game object: the object's script file, and the interpreter's runs with the object as
// the object (through a small host that shows the interpreter what it needs of the object).
#include "objects/GameObject.h"

#include "core/Text.h"
#include "scripting/Interpreter.h"
#include "scripting/ScriptFiles.h"
#include "shell/GlobalVariables.h"

#include <algorithm>

namespace tovrik {
namespace {

// Each script run gets one of these. It passes the interpreter's reads (name, type, parent, last
// action, region, state, script states) and its requests (process or run a state, switch sound,
// notify parent, base message handling) straight to one object. It also keeps a strong reference
// to that object for as long as the host exists.
class GameObjectScriptHost final : public ScriptObject {
public:
    // m_keepAlive is built from the object's weak self-reference at construction, so the object
    // outlives anything the run does to the tree.
    explicit GameObjectScriptHost(GameObject& object) : m_object(object), m_keepAlive(Hold(object.weak_from_this())) {}

    std::string ObjectName() const override { return m_object.ObjectName; }
    std::string ObjectType() const override { return m_object.ObjectType; }
    // Both a missing parent and the game logic layer give nullopt, so scripts see no parent name
    // for top-level objects.
    std::optional<std::string> ParentObjectName() const override {
        const std::shared_ptr<ObjectParent> parent = m_object.GetParent();
        if (!parent || parent->IsGameLogicLayer()) return std::nullopt;
        return parent->ParentName();
    }
    std::string LastAction() const override { return m_object.m_strLastAction; }
    std::string CurrentRegion() const override { return m_object.m_strCurrRegion; }
    std::string CurrentState() const override { return m_object.CurrentState(); }
    std::string CurrentStateScriptName() const override {
        // With no current state, the script name is "nothing".
        return m_object.m_ptrCurrObjState ? m_object.m_ptrCurrObjState->ScriptState : "nothing";
    }
    const ScriptStateCollection& ScriptStates() const override { return m_object.m_colScriptStates; }

    void NotifyParent(std::string_view message) override {
        m_object.NotifyParent(message);
    }
    std::string ProcessState(std::string_view stateName) override { return m_object.ProcessState(stateName); }
    void RunState(std::string_view stateName) override { m_object.RunState(stateName); }
    void SwitchSound(std::string_view soundStateName) override { m_object.SwitchSound(soundStateName); }
    // The qualified call runs GameObject's own HandleMessage with no child, bypassing any override
    // such as MenuObject's score routing.
    void HandleBaseMessage(std::string_view message) override {
        m_object.GameObject::HandleMessage(message, nullptr);
    }

private:
    GameObject& m_object;
    // A run may change the tree under it (a screen change releases the screen): the object stays
    // alive until the run is over.
    std::shared_ptr<GameObject> m_keepAlive;
};

// Returns a static empty collection when the global registry does not exist (before loading, after
// release), so callers always get a reference.
const ScriptStateCollection& GlobalScripts() {
    static const ScriptStateCollection kNone;
    const auto& registry = Globals().g_colGlobalScriptStates;
    return registry ? *registry : kNone;
}

}  // namespace

// Reads into m_colScriptStates, with each line passed through LoadCurrentDirectory and the global
// script states passed alongside.
void GameObject::LoadScriptFile(const std::string& path) {
    LoadObjectScriptFile(
        path, ObjectName, ObjectType, [this](std::string_view line) { return LoadCurrentDirectory(line); },
        GlobalScripts(), m_colScriptStates);
}

void GameObject::Interpret(std::string_view statement) {
    // A new host for each run keeps the object alive until Interpret returns.
    GameObjectScriptHost host(*this);
    ::tovrik::Interpret(host, statement);
}

void GameObject::RunStateScript(std::string_view action) {
    GameObjectScriptHost host(*this);
    ::tovrik::RunStateScript(host, action);
}

void GameObject::RunNamedScript(std::string_view name) {
    GameObjectScriptHost host(*this);
    ::tovrik::RunNamedScript(host, name);
}

bool GameObject::Verify() const {
    // named is true when name matches none of the listed keywords, meaning it refers to a real
    // state that has to exist.
    const auto named = [](std::string_view name, std::initializer_list<std::string_view> words) {
        return std::none_of(words.begin(), words.end(), [&](std::string_view word) { return EqualsNoCase(name, word); });
    };
    bool consistent = true;
    // Each state is checked even after a failure, so the whole object is walked.
    for (const auto& entry : m_colObjStates) {
        const ObjState& state = *entry.value;
        if (named(state.SoundState, {"nothing", "unchanged"}) && !QuerySoundState(state.SoundState)) consistent = false;
        if (named(state.ScriptState, {"nothing"}) && !m_colScriptStates.Contains(state.ScriptState)) consistent = false;
        // Keyword animations, and objects without a picture, skip the animation and frame check.
        if (!named(state.AnimationState, {"nothing", "unchanged", "terminate"}) || m_bNoPicture) continue;
        const std::shared_ptr<AnimationState> animation = QueryAnimationState(state.AnimationState);
        std::vector<std::string> frames;
        if (animation) animation->EnumerateAllFrames(frames);
        // Fails when the animation is missing or when any frame it lists is not one of this
        // object's frames.
        consistent = consistent && animation &&
                     std::all_of(frames.begin(), frames.end(), [&](const std::string& f) { return QueryFrameState(f) != nullptr; });
    }
    // The child's Verify comes first in the expression, so every child is still checked after an
    // earlier failure.
    for (const auto& child : Children) consistent = child.value->Verify() && consistent;
    return consistent;
}

}  // namespace tovrik
