/*
 * Maps each Difficulty to one of the option buttons optEasy, optMedium and optHard through one
 * table, which is read both ways.
 */
#include "dialogs/DifficultyOptions.h"

#include <array>
#include <utility>

namespace tovrik::dialogs {
namespace {

constexpr std::array<std::pair<Difficulty, const char*>, 3> kDifficultyOptions{{
    {Difficulty::Easy, "optEasy"},
    {Difficulty::Normal, "optMedium"},
    {Difficulty::Hard, "optHard"},
}};

}  // namespace

void ChooseDifficulty(DialogForm& form, Difficulty difficulty) {
    for (const auto& [offered, option] : kDifficultyOptions) {
        // On a form without that option Choose returns false, and nothing changes.
        if (offered == difficulty) form.Choose(option);
    }
}

Difficulty ChosenDifficulty(const DialogForm& form) {
    for (const auto& [offered, option] : kDifficultyOptions) {
        // The first chosen option in table order wins.
        if (form.IsChosen(option)) return offered;
    }
    return Difficulty::Normal;
}

}  // namespace tovrik::dialogs
