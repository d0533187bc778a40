// A cell: one moving piece of a play area, made by the play area (never by the factory) and drawn as
// one of its children. What all cells share: they load their data file with no preferences, answer
// "reset" by going back to their state "default", and switching them off leaves them as they are (a
// cell leaves the picture when it is hidden or taken out of the play area's children).
#pragma once

#include "objects/GameObject.h"

namespace tovrik {

class CellObject : public GameObject {
public:
    void LoadObject(ObjectHeader& header, std::weak_ptr<ObjectParent> parent) override;
    void HandleMessage(std::string_view message, GameObject* child) override;
    void TurnOff() override {}
    void AddChildObject(std::shared_ptr<GameObject>) override {}
    void Release(bool finalRelease) override;
};

}  // namespace tovrik
