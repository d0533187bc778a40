// A memento: what survives of an object tree when a screen leaves memory or the game is saved, each
// object's state, position and visibility, and the same for its children.
//
// Text form, one value a line: "begin", name, state, x, y, "True"/"False", the children's forms, "end".
// The "begin" line is read by whoever reads the line before it; LoadFromFile starts after it.
#pragma once

#include "core/KeyedCollection.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tovrik {

class TextStream;

class GameObjectMemento {
public:
    // Object trees are a few levels deep; a saved game nested deeper is damaged, and reading it
    // record in record must not run the stack out.
    static constexpr int kMaxNesting = 100;

    KeyedCollection<std::shared_ptr<GameObjectMemento>> m_ptrMementoChildren;
    std::string m_strCurrentState;
    int16_t m_nCurrentX = 0;
    int16_t m_nCurrentY = 0;
    bool m_bIsVisible = false;
    std::string m_strObjectName;

    // False when the stream failed (the disk is full).
    bool SaveToFile(TextStream& savedFile) const;
    // Reads lines 2 to "end"; bad data throws DataError, and so does a stream that ends before "end".
    // A second child memento of one name is reported and left out; children nested more than
    // kMaxNesting deep are a DataError.
    void LoadFromFile(TextStream& savedFile) { LoadFromFile(savedFile, 0); }
    // Adds a child memento; false (and nothing added) when one of that name is there already.
    [[nodiscard]] bool AddChild(std::shared_ptr<GameObjectMemento> child);

private:
    void LoadFromFile(TextStream& savedFile, int nesting);
};

}  // namespace tovrik
