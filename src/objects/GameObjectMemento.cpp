/*
 * Writes and reads a memento tree as text, one record inside another. SaveToFile writes a record's
 * fields, then each child's whole record, then "end". LoadFromFile reads the fields that follow
 * "begin", then one child record per line until "end". The depth is passed down through the
 * private overload so that nesting beyond kMaxNesting becomes a DataError.
 */
#include "objects/GameObjectMemento.h"

#include "core/DataError.h"
#include "core/Diagnostics.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "core/TextStream.h"

#include <fmt/format.h>

namespace tovrik {

bool GameObjectMemento::SaveToFile(TextStream& savedFile) const {
    // The && chain stops at the first failed write, so a full disk gives false with nothing more
    // written. Child records land between this record's visibility line and its "end".
    bool ok = savedFile.WriteLine("begin") && savedFile.WriteLine(m_strObjectName) &&
              savedFile.WriteLine(m_strCurrentState) && savedFile.WriteLine(std::to_string(m_nCurrentX)) &&
              savedFile.WriteLine(std::to_string(m_nCurrentY)) && savedFile.WriteLine(BooleanText(m_bIsVisible));
    for (const auto& entry : m_ptrMementoChildren) ok = ok && entry.value->SaveToFile(savedFile);
    return ok && savedFile.WriteLine("end");
}

void GameObjectMemento::LoadFromFile(TextStream& savedFile, int nesting) {
    // Builds a DataError without throwing it, placed at the stream's current line, which is just
    // after the line that failed to convert.
    const auto fail = [&](const std::string& why) {
        return DataError(savedFile.SourceName(), savedFile.Line(), why);
    };
    std::string why;
    m_strObjectName = savedFile.ReadLine();
    m_strCurrentState = savedFile.ReadLine();
    const std::optional<int16_t> x = TextToInt16(savedFile.ReadLine(), &why);
    if (!x) throw fail(why);
    const std::optional<int16_t> y = TextToInt16(savedFile.ReadLine(), &why);
    if (!y) throw fail(why);
    const std::optional<bool> visible = TextToBoolean(savedFile.ReadLine(), &why);
    if (!visible) throw fail(why);
    // Fields are set only after all three conversions succeed, so bad data leaves position and
    // visibility as they were; the name and state are already overwritten.
    m_nCurrentX = *x;
    m_nCurrentY = *y;
    m_bIsVisible = *visible;
    // Any line other than "end" is taken as a child's "begin" without checking it, and the child
    // reads on from the next line. nesting is 0 for the top record, so its children are read at 1.
    for (std::string line = savedFile.ReadLine(); !EqualsNoCase(line, "end"); line = savedFile.ReadLine()) {
        if (nesting >= kMaxNesting) {
            throw fail(fmt::format("records nested more than {} deep", kMaxNesting));
        }
        auto child = std::make_shared<GameObjectMemento>();
        child->LoadFromFile(savedFile, nesting + 1);
        if (!AddChild(child)) {
            // A damaged or hand-edited file: the first is kept, and the rest is read on.
            diag::ReportAt(savedFile.SourceName(), savedFile.Line(),
                           fmt::format("'{}' has two mementos named '{}'; the first is kept", m_strObjectName,
                                       child->m_strObjectName));
        }
    }
}

bool GameObjectMemento::AddChild(std::shared_ptr<GameObjectMemento> child) {
    const std::string key = child->m_strObjectName;
    return m_ptrMementoChildren.Add(key, std::move(child));
}

}  // namespace tovrik
