// The difficulty as the options and age-group dialogs offer it: the option buttons optEasy, optMedium
// and optHard of one frame, whatever their captions say.
#pragma once

#include "dialogs/DialogForm.h"
#include "shell/Difficulty.h"

namespace tovrik::dialogs {

void ChooseDifficulty(DialogForm& form, Difficulty difficulty);
// Normal also when none of the three is chosen.
Difficulty ChosenDifficulty(const DialogForm& form);

}  // namespace tovrik::dialogs
