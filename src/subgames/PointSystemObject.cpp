/*
 * Dispatches script messages that are split at "_" to the point commands, and keeps the totals in
 * m_colPointItems, keyed by class name. HandleMessage matches the first piece against kCommands
 * without regard to case and hands the whole list of pieces to that row's handler. Any other
 * message goes on to GameObject.
 */
#include "subgames/PointSystemObject.h"

#include "core/Numbers.h"
#include "core/StringFunctions.h"
#include "core/Text.h"

#include <fmt/format.h>

#include <limits>

namespace tovrik {

// A command word and the member function it runs; each handler gets every piece, the word
// included.
struct PointSystemObject::CommandRow {
    std::string_view word;
    void (PointSystemObject::*handle)(const std::vector<std::string>& pieces);
};

const PointSystemObject::CommandRow PointSystemObject::kCommands[] = {
    {"addclass", &PointSystemObject::AddClass},
    {"addpoints", &PointSystemObject::AddPoints},
    {"removepoints", &PointSystemObject::RemovePoints},
};

void PointSystemObject::HandleMessage(std::string_view message, GameObject* child) {
    const std::vector<std::string> pieces = SplitNonEmpty(message, "_");
    if (!pieces.empty()) {
        for (const CommandRow& row : kCommands) {
            if (!EqualsNoCase(pieces[0], row.word)) continue;
            (this->*row.handle)(pieces);
            return;
        }
    }
    // Unknown words and empty messages fall through to the plain object's handling.
    GameObject::HandleMessage(message, child);
}

std::optional<int16_t> PointSystemObject::Points(std::string_view className) const {
    const PointItem* item = m_colPointItems.Find(className);
    return item != nullptr ? std::optional(item->m_nPoints) : std::nullopt;
}

// A class that is already listed keeps its total.
void PointSystemObject::AddClass(const std::vector<std::string>& pieces) {
    if (pieces.size() < 2) {
        ReportOnce("addclass names no class");
        return;
    }
    if (m_colPointItems.Contains(pieces[1])) return;
    (void)m_colPointItems.Add(pieces[1], PointItem{pieces[1], 0});
}

void PointSystemObject::AddPoints(const std::vector<std::string>& pieces) { ChangePoints(pieces, 1); }

void PointSystemObject::RemovePoints(const std::vector<std::string>& pieces) { ChangePoints(pieces, -1); }

// The pieces after the command are read as pairs; a lone last piece is no pair. An amount that is no
// 16-bit number, or a total that would leave the 16-bit range, is reported and its pair skipped.
void PointSystemObject::ChangePoints(const std::vector<std::string>& pieces, int sign) {
    // Example: "addpoints_hits_1_misses_2" gives the pair (hits, 1) at i = 1 and (misses, 2) at i
    // = 3. A fifth piece on its own would fail i + 1 < size.
    for (size_t i = 1; i + 1 < pieces.size(); i += 2) {
        const std::string& className = pieces[i];
        std::string why;
        const std::optional<int16_t> amount = TextToInt16(pieces[i + 1], &why);
        if (!amount) {
            ReportOnce(fmt::format("{}: the amount of {} {}", pieces[0], className, why));
            continue;
        }
        PointItem* item = m_colPointItems.Find(className);
        // The sum is taken in 32 bits, so 32767 + 1 is seen as 32768 and rejected instead of
        // wrapping.
        const int32_t total = (item != nullptr ? item->m_nPoints : 0) + sign * int32_t{*amount};
        if (total < std::numeric_limits<int16_t>::min() || total > std::numeric_limits<int16_t>::max()) {
            ReportOnce(fmt::format("{}: the points of {} would leave the range -32768 to 32767", pieces[0], className));
            continue;
        }
        // A class not yet listed is added with the new total, so addpoints and removepoints need
        // no addclass first; removepoints_x_5 on an unknown x stores -5.
        if (item != nullptr) {
            item->m_nPoints = static_cast<int16_t>(total);
        } else {
            (void)m_colPointItems.Add(className, PointItem{className, static_cast<int16_t>(total)});
        }
    }
}

}  // namespace tovrik
