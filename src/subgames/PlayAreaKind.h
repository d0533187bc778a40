// A play area of one kind (the bobbler, the blinker, the shooter): the kind's current-instance slot,
// which the last play area of the kind to be switched on takes, and the kind's update-timer callback,
// which ticks the play area in the slot only when the firing timer is that play area's. A timer of an
// area that lost the slot, or of an earlier switch-on, ticks in vain.
#pragma once

#include "subgames/PlayAreaObject.h"

#include <memory>

namespace tovrik {

template <typename Kind>
class PlayAreaKind : public PlayAreaObject {
public:
    static std::weak_ptr<PlayAreaObject>& CurrentInstance() {
        static std::weak_ptr<PlayAreaObject> slot;
        return slot;
    }

protected:
    std::weak_ptr<PlayAreaObject>& CurrentInstanceSlot() const final { return CurrentInstance(); }
    platform::TimerCallback UpdateTimerProc() const final { return &Tick; }

private:
    static void Tick(platform::TimerId id) {
        const std::shared_ptr<PlayAreaObject> area = CurrentInstance().lock();
        if (area && area->GameUpdateTimerID() == static_cast<int16_t>(id)) area->UpdateGameData();
    }
};

}  // namespace tovrik
