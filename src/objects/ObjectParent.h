// What an object's parent is to it: another game object, or the game logic layer at the top of a
// screen's tree. Messages travel up through it; scripts ask it for its name.
#pragma once

#include <string>
#include <string_view>

namespace tovrik {

class GameObject;

class ObjectParent {
public:
    virtual ~ObjectParent() = default;

    // Delivers a message; child is the sender (or none). verifyMode is always false in this engine
    // and isValid is then passed on untouched.
    virtual void HandleMessage(std::string_view message, GameObject* child, bool verifyMode, bool& isValid) = 0;
    virtual bool IsGameLogicLayer() const = 0;
    // The parent's ObjectName; the game logic layer has none.
    virtual std::string ParentName() const = 0;
};

}  // namespace tovrik
