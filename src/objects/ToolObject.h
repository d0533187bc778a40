// A tool the child collects and applies: a plain game object under its own kind.
#pragma once

#include "objects/GameObject.h"

namespace tovrik {

class ToolObject final : public GameObject {};

}  // namespace tovrik
