// The game checker: loads everything the game would load, without a window and without sound, and
// reports what is wrong with the data as "file:line: what", each problem once. Beyond what the
// loaders themselves report (missing and malformed files), it finds what otherwise shows only in
// play: states naming animations, sounds or scripts their object lacks, frames outside their
// picture, regions outside their frame, sounds that do not decode, script lines naming states,
// sounds, screens or objects that do not exist, two objects of one name on a screen, and screens
// that nothing leads to.
#pragma once

#include "app/check/Findings.h"

#include <cstdio>

namespace tovrik::check {

// Checks the game directory in force (Globals().g_strGamePath) on the platform in force, which
// should be the headless one. Leaves the process-wide registries empty again.
Findings CheckGame();

// Prints the findings and a summary line to out; the exit status: 1 when a problem was found.
int PrintFindings(const Findings& findings, std::FILE* out);

}  // namespace tovrik::check
