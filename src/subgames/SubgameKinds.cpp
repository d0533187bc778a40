#include "subgames/SubgameKinds.h"

#include "objects/ObjectFactory.h"
#include "subgames/PlayAreaObject_Bkr.h"
#include "subgames/PlayAreaObject_Bob.h"
#include "subgames/PlayAreaObject_Shtr.h"
#include "subgames/PointSystemObject.h"

namespace tovrik {
namespace {

constexpr ObjectKind kSubgameKinds[] = {
    {"playareabobbler", MakeObject<PlayAreaObject_Bob>},
    {"playareablinker", MakeObject<PlayAreaObject_Bkr>},
    {"playareashooter", MakeObject<PlayAreaObject_Shtr>},
    {"pointsystem", MakeObject<PointSystemObject>},
    // A play area that game data may name but no game implements: its header builds nothing, quietly.
    {"playareasquare", nullptr},
};

}  // namespace

void RegisterSubgameKinds() { RegisterObjectKinds(kSubgameKinds); }

}  // namespace tovrik
