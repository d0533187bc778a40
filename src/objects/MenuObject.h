// A subgame's menu: passes score values on to its scoring children.
#pragma once

#include "objects/GameObject.h"

namespace tovrik {

class MenuObject final : public GameObject {
public:
    void HandleMessage(std::string_view message, GameObject* child) override;
};

}  // namespace tovrik
