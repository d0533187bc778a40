// What the headless driver's "windows" command writes: every launch window on a line of its own
// (name, shown or hidden, enabled or disabled, x, y, width, height), followed by indented lines for
// its controls: the visible pictures, the chosen options and each label's text. Both headless dumps
// end with a line "# not saved: ..." for each notice given to the parent (ParentNotices.h), and
// without one when nothing failed.
#pragma once

#include <cstdio>
#include <string>

namespace tovrik::dialogs {
class Launch;
}

namespace tovrik {

bool WriteLaunchWindows(dialogs::Launch& launch, const std::string& path);
// The lines of the notices given to the parent this run.
void WriteParentNotices(std::FILE* out);

}  // namespace tovrik
