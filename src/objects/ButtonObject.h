// Buttons, dialogs, inventions and keys: plain game objects under their own kind.
#pragma once

#include "objects/GameObject.h"

namespace tovrik {

class ButtonObject final : public GameObject {};

}  // namespace tovrik
