#include "objects/MenuObject.h"

#include "core/Text.h"

namespace tovrik {

void MenuObject::HandleMessage(std::string_view message, GameObject* child, bool verifyMode, bool& isValid) {
    if (ContainsNoCase(message, "scorevalue")) {
        NotifyChild(message, "scoring");
    } else {
        GameObject::HandleMessage(message, child, verifyMode, isValid);
    }
}

}  // namespace tovrik
