/*
 * Turns the text of one X or Y position code into a PositionCode, throwing DataError with the file
 * and line whenever a part that must be a number is not one.
 */
#include "objects/FramePosition.h"

#include "core/DataError.h"
#include "core/Numbers.h"
#include "core/StringFunctions.h"
#include "core/Text.h"

#include <string>

namespace tovrik {
namespace {

int32_t Number(std::string_view text, std::string_view source, int line) {
    std::string why;
    const std::optional<int32_t> value = TextToInt32(text, &why);
    if (!value) throw DataError(std::string(source), line, why);
    return *value;
}

}  // namespace

PositionCode ParsePositionCode(std::string_view text, std::string_view source, int line) {
    PositionCode code;
    // The first separator found decides the form, tried in this order; spaces are removed only for
    // these forms.
    for (const char* separator : {"\\", "/", "+"}) {
        if (text.find(separator) == std::string_view::npos) continue;
        const std::string body = SF_remove(text, " ");
        const std::string a = SF_splitLeft(body, separator);
        const std::string b = SF_splitRight(body, separator);
        const bool stable = ContainsNoCase(a, "stable");
        if (*separator == '+') {
            const int32_t offset = Number(b, source, line);
            // 'stable+5' gives -5 and '3+4' gives 7; with 'stable' the left side is never read as
            // a number.
            code.nScreen = stable ? -offset : Number(a, source, line) + offset;
            code.bStablePlusZero = stable && offset == 0;
        } else {
            // Only the slash form reads 'stable' as -1; '10\200' gives coordinate 10 and size 200.
            code.nScreen = (*separator == '/' && stable) ? -1 : Number(a, source, line);
            code.nFrameSetSize = Number(b, source, line);
        }
        return code;
    }
    code.nScreen = ContainsNoCase(text, "stable") ? -1 : Number(text, source, line);
    return code;
}

}  // namespace tovrik
