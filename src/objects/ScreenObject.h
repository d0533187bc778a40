// A screen: the root of a tree of objects (a hall, a room, an overlay). The screen named "tools" is
// the tool bar: it lays the player's tools out in a row at the bottom, scrolls them when there are
// many, and answers whether another tool may be added.
#pragma once

#include "objects/GameObject.h"

namespace tovrik {

class ScreenObject final : public GameObject {
public:
    bool m_bToolsScreen = false;
    // Tools skipped at the left end of the tool bar.
    int16_t m_nToolScroll = 0;

    void LoadObject(ObjectHeader& header, std::weak_ptr<ObjectParent> parent) override;
    void TurnOn() override;
    void AddChildObject(std::shared_ptr<GameObject> newObject) override;
    void RemoveChild(std::string_view Name) override;
    void HandleMessage(std::string_view message, GameObject* child) override;

    void LayOutToolBar();

private:
    friend struct ScreenMessageRows;

    // Removes every tool but those named in keep.
    void RemoveToolsExcept(std::initializer_list<std::string_view> keep);
    // The answer to "may this tool be added?".
    std::string AnswerAddChildQuestion(std::string_view message) const;
};

}  // namespace tovrik
