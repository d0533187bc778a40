// Taking and applying mementos of object trees.
#include "objects/GameObject.h"

#include "core/Diagnostics.h"
#include "core/Text.h"
#include "core/TextStream.h"
#include "objects/GameObjectMemento.h"
#include "shell/GlobalVariables.h"

#include <fmt/format.h>

namespace tovrik {

void GameObject::CreateMemento(GameObjectMemento& memento) const {
    // A tree saved while a run state plays comes back in the state it would have returned to.
    memento.m_strCurrentState = m_colStateQueue.empty() ? CurrentState() : m_colStateQueue.front();
    memento.m_nCurrentX = xpos;
    memento.m_nCurrentY = ypos;
    memento.m_strObjectName = ObjectName;
    memento.m_bIsVisible = Visible;
    for (const auto& entry : Children) {
        auto child = std::make_shared<GameObjectMemento>();
        entry.value->CreateMemento(*child);
        if (!memento.AddChild(child)) {
            diag::Warn("{}: two children named '{}'; the memento keeps the first", ObjectName, child->m_strObjectName);
        }
    }
}

void GameObject::LoadMemento(const GameObjectMemento& memento) {
    // The objects a memento is being applied to, outermost down to this one, are ancestors-to-be of
    // every global the memento attaches below.
    m_bApplyingMemento = true;
    struct Applied {
        bool& flag;
        ~Applied() { flag = false; }
    } applied{m_bApplyingMemento};
    ProcessState(memento.m_strCurrentState);
    ObjectName = memento.m_strObjectName;
    xpos = memento.m_nCurrentX;
    ypos = memento.m_nCurrentY;
    Visible = memento.m_bIsVisible;
    for (const auto& entry : memento.m_ptrMementoChildren) {
        const GameObjectMemento& childMemento = *entry.value;
        if (std::shared_ptr<GameObject>* child = Children.Find(childMemento.m_strObjectName)) {
            (*child)->LoadMemento(childMemento);
            continue;
        }
        // A global object the tree had gained while the game ran (a tool on the tool bar) comes back.
        const auto& globals = Globals().g_colGlobalObjects;
        if (!globals) continue;
        for (auto& global : *globals) {
            if (!EqualsNoCase(global.value->ObjectName, childMemento.m_strObjectName)) continue;
            if (global.value->m_bApplyingMemento || IsInSubtreeOf(*global.value)) {
                // A damaged saved game: an object listed inside itself. A tree with a loop never
                // finishes switching on.
                diag::Warn("{}: the memento makes '{}' its own descendant; that part is left out", ObjectName,
                           global.value->ObjectName);
                continue;
            }
            global.value->LoadMemento(childMemento);
            if (!Children.Add(global.value->ObjectName, global.value)) {
                diag::Warn("{}: a child named '{}' is there already", ObjectName, global.value->ObjectName);
            }
        }
    }
}

std::string GameObject::GetObjHeader(TextStream& savedFile) {
    savedFile.ReadLine();
    return savedFile.ReadLine();
}

}  // namespace tovrik
