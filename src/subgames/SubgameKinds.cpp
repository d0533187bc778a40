#include "subgames/SubgameKinds.h"

#include "objects/ObjectFactory.h"
#include "subgames/PlayAreaObject_Bkr.h"
#include "subgames/PlayAreaObject_Bob.h"
#include "subgames/PlayAreaObject_Shtr.h"
#include "subgames/PointSystemObject.h"

#include <string_view>

namespace tovrik {
namespace {

template <typename Kind>
std::shared_ptr<GameObject> Make() {
    return std::make_shared<Kind>();
}

struct SubgameKind {
    std::string_view typeString;
    ObjectMaker make;
};

constexpr SubgameKind kSubgameKinds[] = {
    {"playareabobbler", Make<PlayAreaObject_Bob>},
    {"playareablinker", Make<PlayAreaObject_Bkr>},
    {"playareashooter", Make<PlayAreaObject_Shtr>},
    {"pointsystem", Make<PointSystemObject>},
    // A play area that game data may name but no game implements: its header builds nothing, quietly.
    {"playareasquare", nullptr},
};

}  // namespace

void RegisterSubgameKinds() {
    for (const SubgameKind& kind : kSubgameKinds) RegisterObjectKind(kind.typeString, kind.make);
}

}  // namespace tovrik
