// What the headless driver's "windows" command writes: every launch window on a line of its own
// (name, shown or hidden, enabled or disabled, x, y, width, height), followed by indented lines for
// its controls: the visible pictures, the chosen options and each label's text.
#pragma once

#include <string>

namespace tovrik::dialogs {
class Launch;
}

namespace tovrik {

bool WriteLaunchWindows(dialogs::Launch& launch, const std::string& path);

}  // namespace tovrik
