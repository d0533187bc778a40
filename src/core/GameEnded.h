// GameEnded: the one way the engine ends the process. The shutdown routine throws it after its last
// step; main(), the headless driver or a test catches it, so no game code runs after the end.
#pragma once

namespace tovrik {

struct GameEnded {
    int nExitCode = 0;
};

}  // namespace tovrik
