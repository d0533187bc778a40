/*
 * Sends any message containing "scorevalue" (in any case) to NotifyChild with "scoring"; all other
 * messages take GameObject's handling.
 */
#include "objects/MenuObject.h"

#include "core/Text.h"

namespace tovrik {

void MenuObject::HandleMessage(std::string_view message, GameObject* child) {
    if (ContainsNoCase(message, "scorevalue")) {
        NotifyChild(message, "scoring");
    } else {
        GameObject::HandleMessage(message, child);
    }
}

}  // namespace tovrik
