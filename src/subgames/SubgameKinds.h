// The subgames' object kinds, made known to the object factory by their type strings.
#pragma once

namespace tovrik {

// Registers the play areas and the point system with the factory; start-up calls it once, before
// any screen is built.
void RegisterSubgameKinds();

}  // namespace tovrik
