/*
 * Gives every cell its shared behaviour over GameObject. Preferences become "unused" before the
 * base load, "reset" sends the cell to its default state, and Release always passes false to the
 * base.
 */
#include "subgames/CellObject.h"

#include "core/Text.h"

namespace tovrik {

void CellObject::LoadObject(ObjectHeader& header, std::weak_ptr<ObjectParent> parent) {
    header.strPreferences = "unused";
    GameObject::LoadObject(header, std::move(parent));
}

void CellObject::HandleMessage(std::string_view message, GameObject* child) {
    if (EqualsNoCase(message, "reset")) {
        GameObject::ProcessState("default");
        return;
    }
    GameObject::HandleMessage(message, child);
}

void CellObject::Release(bool) { GameObject::Release(false); }

}  // namespace tovrik
