// A patient's body view, where the subgames are played: a plain game object under its own kind.
#pragma once

#include "objects/GameObject.h"

namespace tovrik {

class BodyViewObject final : public GameObject {};

}  // namespace tovrik
