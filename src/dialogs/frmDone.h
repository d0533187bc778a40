// Stage 4 of the photo wizard: the parent is told it is done; Done (or the close button) switches
// the child's photo on in the game and returns to the prompt.
#pragma once

#include "dialogs/StageForm.h"

namespace tovrik::dialogs {

class frmDone final : public StageForm {
public:
    explicit frmDone(Launch& launch);

    void CloseStage() override;

private:
    void Done();
};

}  // namespace tovrik::dialogs
