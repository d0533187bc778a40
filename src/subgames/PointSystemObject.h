// The point system: a plain object that also keeps a running total of points per named class.
// Scripts declare a class with "addclass_NAME" and change totals with "addpoints" and "removepoints"
// followed by pairs of class and amount ("addpoints_hits_1_misses_2"). The totals live as long as
// the object; nothing draws, saves or reads them.
#pragma once

#include "core/KeyedCollection.h"
#include "objects/GameObject.h"

#include <cstdint>
#include <string>

namespace tovrik {

struct PointItem {
    std::string m_strPointClassName;
    int16_t m_nPoints = 0;
};

class PointSystemObject final : public GameObject {
public:
    void HandleMessage(std::string_view message, GameObject* child) override;

    // The total of a class, or none when the class is not listed.
    std::optional<int16_t> Points(std::string_view className) const;

    KeyedCollection<PointItem> m_colPointItems;

private:
    struct CommandRow;
    static const CommandRow kCommands[];

    void AddClass(const std::vector<std::string>& pieces);
    void AddPoints(const std::vector<std::string>& pieces);
    void RemovePoints(const std::vector<std::string>& pieces);
    // Applies the complete (class, amount) pairs after the command; sign is 1 or -1.
    void ChangePoints(const std::vector<std::string>& pieces, int sign);
};

}  // namespace tovrik
