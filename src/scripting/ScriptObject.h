// ScriptObject: what the script interpreter needs of the object whose script runs.
//
// The game object implements it; the interpreter (Interpreter.h) works on nothing else, so this
// layer knows no object kinds. Calls that an object kind may change (ProcessState, RunState,
// NotifyParent, SwitchSound) are virtual, so they reach the outermost kind; HandleBaseMessage is the
// one way in that bypasses the kind. Getters return copies: a run may change the object under it.
#pragma once

#include "core/KeyedCollection.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tovrik {

class ScriptState;
// An object's scripts, keyed by name; global scripts are shared with the registry by reference.
using ScriptStateCollection = KeyedCollection<std::shared_ptr<ScriptState>>;

class ScriptObject {
public:
    virtual ~ScriptObject() = default;

    virtual std::string ObjectName() const = 0;
    virtual std::string ObjectType() const = 0;
    // The parent's ObjectName when the parent is a game object; none when the parent is the game
    // logic layer or there is no parent.
    virtual std::optional<std::string> ParentObjectName() const = 0;
    // The last action string built for a pointer action (m_strLastAction).
    virtual std::string LastAction() const = 0;
    // The name of the region under the pointer (m_strCurrRegion).
    virtual std::string CurrentRegion() const = 0;
    // The current state's name; "" before the first state is entered.
    virtual std::string CurrentState() const = 0;
    // The script name of the current state; "nothing" when it has none or there is no state.
    virtual std::string CurrentStateScriptName() const = 0;
    virtual const ScriptStateCollection& ScriptStates() const = 0;

    // Sends message (words joined by "_") to the parent.
    virtual void NotifyParent(std::string_view message) = 0;
    // Enters a state; the result is always "nothing".
    virtual std::string ProcessState(std::string_view stateName) = 0;
    // Runs a state and returns to the current one when it has played out (with the "doctor" rule).
    virtual void RunState(std::string_view stateName) = 0;
    // The sound part of entering a state: "unchanged" keeps the sound, "nothing" only stops it.
    virtual void SwitchSound(std::string_view soundStateName) = 0;
    // The base object's own message handling, no sender, bypassing the kind's additions.
    virtual void HandleBaseMessage(std::string_view message) = 0;
};

}  // namespace tovrik
