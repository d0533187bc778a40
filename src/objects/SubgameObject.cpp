/*
 * Routes messages by case-insensitive substring: down to the "menu" child, up to the parent, or to
 * GameObject's handler.
 */
#include "objects/SubgameObject.h"

#include "core/Text.h"

namespace tovrik {

void SubgameObject::HandleMessage(std::string_view message, GameObject* child) {
    // Checked first, so "scorevalue" wins over done, won or lost.
    if (ContainsNoCase(message, "scorevalue")) {
        NotifyChild(message, "menu");
    } else if (ContainsNoCase(message, "done") || ContainsNoCase(message, "won") || ContainsNoCase(message, "lost")) {
        NotifyParent(message);
    } else {
        GameObject::HandleMessage(message, child);
    }
}

}  // namespace tovrik
