/*
 * Writes the launch windows dump: WriteLaunchWindows creates the file afresh, DumpForm writes each
 * window of launch.Windows() as one line followed by indented lines for its controls, and the
 * parent notice lines close the dump.
 */
#include "app/LaunchWindowsDump.h"

#include "core/StringFunctions.h"
#include "dialogs/DialogForm.h"
#include "dialogs/Launch.h"
#include "shell/ParentNotices.h"

#include <fmt/format.h>

#include <fmt/ranges.h>

#include <cstdio>
#include <set>

namespace tovrik {
namespace {

void DumpForm(std::FILE* out, const dialogs::DialogForm& form) {
    const image::PixelPoint place = form.Position();
    fmt::print(out, "{} {} {} {} {} {} {}\n", form.Name(), form.IsShown() ? "shown" : "hidden",
               form.IsEnabled() ? "enabled" : "disabled", place.nX, place.nY, form.Width(), form.Height());
    // The set sorts the indices and drops repeats, so visible pictures 3, 1, 3 print as "pictures
    // 1 3".
    std::set<int> visible;
    for (const dialogs::PictureButton& picture : form.Pictures()) {
        if (picture.bVisible) visible.insert(picture.nIndex);
    }
    // A form whose pictures are all hidden still gets a bare "pictures" line; a form with no
    // pictures gets none.
    if (!form.Pictures().empty()) fmt::print(out, "  pictures{}{}\n", visible.empty() ? "" : " ", fmt::join(visible, " "));
    std::string chosen;
    for (const dialogs::OptionButton& option : form.Options()) {
        if (option.bChosen) chosen += " " + option.strName;
    }
    if (!form.Options().empty()) fmt::print(out, "  chosen{}\n", chosen);
    for (const dialogs::Label& label : form.Labels()) {
        // Pieces of the text split at CR and LF are joined with " / ", which keeps each label on a
        // single dump line.
        fmt::print(out, "  label {} \"{}\"{}\n", label.strName, JoinWords(SplitNonEmpty(label.strText, "\r\n"), 0, " / "),
                   label.bHovered ? " hovered" : "");
    }
}

}  // namespace

void WriteParentNotices(std::FILE* out) {
    for (const ParentNotice& notice : ParentNoticesGiven()) fmt::print(out, "# {}\n", notice.strLine);
}

bool WriteLaunchWindows(dialogs::Launch& launch, const std::string& path) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    for (const dialogs::DialogForm* form : launch.Windows()) DumpForm(out, *form);
    WriteParentNotices(out);
    // A failed close counts as a failed dump, because buffered writes can fail there.
    return std::fclose(out) == 0;
}

}  // namespace tovrik
