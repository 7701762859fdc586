// Whom a single-player fighter fights, supports and watches: the steps that it shares with the networked fighter,
// over the scene's registry of fighters.
#include "combat/fight/target_search.h"

#include "combat/fight/fight_system.h"
#include "world/territory.h"

namespace {

// The distance from the fighter itself beyond which another counts as outside when its settings
// name no territory.
constexpr float kLeashWithoutTerritory = 1;

engine::Vec2 PlaceOf(const CFightObj& self) {
    return engine::Vec2(self.GetNode().Position());
}

}  // namespace

// A territory judges only where the other stands. Without one the fighter's own position counts:
// at distance 0.8 the other is inside, at 1.2 outside.
bool IsOutsideTerritory(const sFightObjSettings& settings, const engine::Node& self, const engine::Node& other) {
    if (const CTerritory* pTerritory = settings.pTerritory.Get()) {
        return pTerritory->IsBeyond(other.Position());
    }
    return engine::PlanarDistance(self.Position(), other.Position()) > kLeashWithoutTerritory;
}

// Without a registry nobody is found, which callers see as an empty list.
sSoloFightFamily::List sSoloFightFamily::Enemies(const CFightObj& self, float fRadius) {
    const auto* pRegistry = Registry();
    if (!pRegistry) return {};
    // A named local, because GetNear takes the camps by address.
    const std::vector<int> listEnemyCamp = self.ListEnemyCamp();
    return pRegistry->GetNear(PlaceOf(self), fRadius, &listEnemyCamp);
}

sSoloFightFamily::List sSoloFightFamily::Around(const CFightObj& self, float fRadius,
                                                const std::vector<int>& listCamp) {
    const auto* pRegistry = Registry();
    return pRegistry ? pRegistry->GetNear(PlaceOf(self), fRadius, &listCamp) : List();
}

IFightObjSystem* sSoloFightFamily::Registry() {
    return FindFightObjSystem();
}

// Generates the template's members for this family here, where the steps from target_search.h are
// visible.
template class TFightTargets<CFightObj, sSoloFightFamily>;

void CFightObj::FireGroupMsg(eFightObjGroupMsg eMsg) {
    sSoloFightFamily::FireGroupMsg(eMsg, *this);
}

void CFightObj::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& sData) {
    const auto* pDead = sData.Get<eMSG::sFight_Dead>();
    // A new target is sought at once when the current one dies; other deaths are ignored.
    if (pDead && m_pCurTarget && m_pCurTarget->UID == pDead->UID_Dead) TickFindTarget();
}
