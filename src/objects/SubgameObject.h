// A subgame: passes score values down to its menus and the end of a game up to its parent.
#pragma once

#include "objects/GameObject.h"

namespace tovrik {

class SubgameObject final : public GameObject {
public:
    void HandleMessage(std::string_view message, GameObject* child) override;
};

}  // namespace tovrik
