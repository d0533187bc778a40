// What an object's parent is to it: another game object, or the game logic layer at the top of a
// screen's tree. Messages travel up through it; scripts ask it for its name.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tovrik {

class GameObject;

// Handlers continue with the objects they hold: a call that may change the object tree under it (a
// screen change, the end of a subgame) runs on a std::shared_ptr of its own, taken with Hold, so the
// object it works on cannot be released halfway. This is the one way the engine keeps an object alive
// across such a call.
template <typename T>
std::shared_ptr<T> Hold(const std::shared_ptr<T>& object) {
    return object;
}
// The same for an object that holds itself: empty once nothing else owns it.
template <typename T>
std::shared_ptr<T> Hold(const std::weak_ptr<T>& self) {
    return self.lock();
}

class ObjectParent {
public:
    virtual ~ObjectParent() = default;

    // Delivers a message; child is the sender (or none).
    virtual void HandleMessage(std::string_view message, GameObject* child) = 0;
    virtual bool IsGameLogicLayer() const = 0;
    // The parent's ObjectName; the game logic layer has none.
    virtual std::string ParentName() const = 0;
};

}  // namespace tovrik
