// Messages inside object trees: words joined by "_", the first the verb, the second its target or
// argument. The base vocabulary shows, hides, switches and forwards children, changes states and runs
// scripts; whatever an object does not handle goes up to its parent.
#include "objects/GameObject.h"

#include "core/MessageTable.h"
#include "core/StringFunctions.h"
#include "core/Text.h"
#include "objects/GlobalRegistries.h"
#include "objects/MessageLog.h"

namespace tovrik {

// Gathers the matches before acting on any of them, so an action that adds or removes children
// does not disturb the loop over Children. Type or name is compared ignoring case.
void GameObject::ForEachChild(std::string_view name, bool byType, const std::function<void(GameObject&)>& action) {
    std::vector<std::shared_ptr<GameObject>> matching;
    for (auto& entry : Children) {
        const std::string& key = byType ? entry.value->ObjectType : entry.value->ObjectName;
        if (EqualsNoCase(key, name)) matching.push_back(entry.value);
    }
    for (const auto& child : matching) action(*child);
}

void GameObject::NotifyParent(std::string_view message) {
    // With no live parent the message is dropped silently. The log calls the receiver "GameLogic"
    // when the parent is that layer, and otherwise uses the parent's name.
    if (const std::shared_ptr<ObjectParent> parent = Parent.lock()) {
        RecordRoutedMessage(ObjectName, message, parent->IsGameLogicLayer() ? "GameLogic" : parent->ParentName());
        parent->HandleMessage(message, this);
    }
}

void GameObject::NotifyChild(std::string_view message, std::string_view className) {
    // className is matched against each child's ObjectType, not its name. Every match gets the
    // whole message, with this object as sender.
    ForEachChild(className, true, [&](GameObject& child) {
        RecordRoutedMessage(ObjectName, message, child.ObjectName);
        child.HandleMessage(message, this);
    });
}

// The message as the base rows see it.
struct BaseMessage {
    GameObject& self;
    std::string_view text;
    const std::vector<std::string>& words;

    // Word 2 of the message, or an empty view when the message has only a verb.
    std::string_view Target() const { return words.size() > 1 ? std::string_view(words[1]) : std::string_view(); }
    void Forward() const { self.NotifyParent(text); }
    // The words from word 3 on, to one child.
    void Deliver(GameObject& child) const {
        // Words count from 0, so word 2 is the third one. For "toobj_door_open_now" the child
        // receives "open_now".
        if (RoutedMessages().IsOn()) RoutedMessages().Record(self.ObjectName, JoinWords(words, 2, "_"), child.ObjectName);
        child.HandleMessage(JoinWords(words, 2, "_"), &self);
    }
};

// The base rows; a friend of GameObject for ForEachChild.
struct BaseMessageRows {
    // byType chooses whether the target names a type or an object; only the children of this
    // object change.
    static void SetVisible(BaseMessage& m, bool byType, bool visible) {
        m.self.ForEachChild(m.Target(), byType, [visible](GameObject& child) { child.Visible = visible; });
    }
    static void ShowObj(BaseMessage& m) { SetVisible(m, false, true); }
    static void RunScript(BaseMessage& m) { m.self.RunNamedScript(m.Target()); }
    static void UserAction(BaseMessage& m) { m.self.UpdateGameObject(-1, -1, std::string(m.Target())); }
    // The hide and turn rows act on this object's children and then forward the same message. Each
    // ancestor in turn applies it to its own children of that type. The show rows do not forward.
    static void HideType(BaseMessage& m) {
        SetVisible(m, true, false);
        m.Forward();
    }
    static void TurnOffType(BaseMessage& m) {
        m.self.ForEachChild(m.Target(), true, [](GameObject& child) {
            child.Visible = false;
            child.TurnOff();
        });
        m.Forward();
    }
    static void TurnOnType(BaseMessage& m) {
        m.self.ForEachChild(m.Target(), true, [](GameObject& child) {
            child.Visible = true;
            child.TurnOn();
        });
        m.Forward();
    }
    static void HideObj(BaseMessage& m) {
        SetVisible(m, false, false);
        m.Forward();
    }
    static void AddGlobalObj(BaseMessage& m) {
        const std::string name(m.Target());
        // Nothing happens when no global object has that name.
        if (GlobalObjectExists(name)) m.self.AddChildObject(FindGlobalObject(name));
    }
    static void ShowType(BaseMessage& m) { SetVisible(m, true, true); }
    static void ToType(BaseMessage& m) {
        // A message with nothing past the target has nothing to deliver and is dropped.
        if (m.words.size() > 2) m.self.ForEachChild(m.Target(), true, [&m](GameObject& child) { m.Deliver(child); });
    }
    static void ToObj(BaseMessage& m) {
        if (m.words.size() <= 2) return;
        // A target not among the children is never forwarded. Only "doctor" is looked up among the
        // global objects; any other name is dropped.
        if (m.self.Children.Contains(m.Target())) {
            m.self.ForEachChild(m.Target(), false, [&m](GameObject& child) { m.Deliver(child); });
        } else if (EqualsNoCase(m.Target(), "doctor")) {
            if (const std::shared_ptr<GameObject> doctor = FindGlobalObject("doctor")) m.Deliver(*doctor);
        }
    }
    static void Forward(BaseMessage& m) { m.Forward(); }
    static void RunState(BaseMessage& m) { m.self.RunState(m.Target()); }
    static void ProcessState(BaseMessage& m) { m.self.ProcessState(m.Target()); }
    static void Consume(BaseMessage&) {}
    // Forwards only when no child of that name is here. Otherwise it removes until Contains
    // reports none left.
    static void RemoveObj(BaseMessage& m) {
        if (!m.self.Children.Contains(m.Target())) {
            m.Forward();
            return;
        }
        while (m.self.Children.Contains(m.Target())) m.self.RemoveChild(m.Target());
    }
    // These rows build a script line and hand it to Interpret instead of acting directly.
    static void IncrementState(BaseMessage& m) { m.self.Interpret("change <incrementstate>"); }
    static void RunDoctorState(BaseMessage& m) { m.self.Interpret("mtp toobj_doctor_runstate_<currentstate><objectname>"); }
};

namespace {

using Row = MessageRow<BaseMessage>;
using enum MessageTest;
using R = BaseMessageRows;

// Every test reads word 1. Containment shadows later rows: a verb holding "showobj" never reaches
// "showtype", and any unknown verb holding "cs" goes up like a screen change.
constexpr Row kBaseRows[] = {
    {1, Contains, "showobj", R::ShowObj},
    {2, Contains, "runscript", R::RunScript},
    {3, Equals, "useraction", R::UserAction},
    {4, Contains, "hidetype", R::HideType},
    {5, Contains, "turnofftype", R::TurnOffType},
    {6, Contains, "turnontype", R::TurnOnType},
    {7, Contains, "hideobj", R::HideObj},
    {8, Equals, "addglobalobj", R::AddGlobalObj},
    {9, Contains, "showtype", R::ShowType},
    {10, Contains, "totype", R::ToType},
    {11, Contains, "toobj", R::ToObj},
    {12, Equals, "toscreen", R::Forward},
    {13, Equals, "runstate", R::RunState},
    {14, Equals, "processstate", R::ProcessState},
    {14, Equals, "changestate", R::ProcessState},
    {15, Contains, "cs", R::Forward},
    {16, Contains, "specialeffect", R::Consume},
    {17, Contains, "removeobj", R::RemoveObj},
    {18, Equals, "incrementstate", R::IncrementState},
    {19, Equals, "rundoctorstate", R::RunDoctorState},
    // Asks for the object's dimensions for a record that nothing reads: taken, and nothing done.
    {20, Equals, "getcoords", R::Consume},
    {21, Always, "", R::Forward},
};

}  // namespace

// The sender is not used by the base rows. Empty words are dropped, so "showobj__door" targets
// "door" and a message of only underscores does nothing. Because the final Always row forwards,
// anything no earlier row takes goes up to the parent.
void GameObject::HandleMessage(std::string_view message, GameObject*) {
    const std::vector<std::string> words = SplitNonEmpty(message, "_");
    if (words.empty()) return;
    BaseMessage base{*this, message, words};
    DispatchMessage(kBaseRows, base, MessageSubject{words[0], words[0]});
}

}  // namespace tovrik
