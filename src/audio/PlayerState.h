// Where a media player stands: no sound, loaded and stopped, running, paused, or played to its end.
#pragma once

namespace tovrik::audio {

enum class PlayerState { Empty, Stopped, Running, Paused, Completed };

}  // namespace tovrik::audio
