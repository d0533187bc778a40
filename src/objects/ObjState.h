// One state of an object's state machine: the sound state to play, the animation state to show and
// the script state that answers the player while the state is current. The names are stored as the
// state file writes them; "nothing", "unchanged" and "terminate" have their meaning where they are
// used.
#pragma once

#include <string>

namespace tovrik {

struct ObjState {
    std::string Name;
    std::string SoundState;
    std::string AnimationState;
    std::string ScriptState;
    // Where the state's record starts (its name line), for reports about it.
    std::string strSourceFile{};
    int nSourceLine = 0;
};

}  // namespace tovrik
