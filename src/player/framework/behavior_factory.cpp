/*
 * Makes behaviours by id from a table of maker functions held as an engine global, which Register
 * fills and Get reads, so an id must be registered before it is asked for.
 */
#include "player/framework/behavior_factory.h"

#include "engine/base/globals.h"

namespace {

struct sBehaviorMakers {
    CBehaviorMakerTable table;
};

}  // namespace

engine::Owned<CCharacterBehaviorBase> CBehaviorMakerTable::Make(int nBehaviorEnum) const {
    if (nBehaviorEnum == static_cast<int>(eCharacterBehaviorEnum::Null)) return nullptr;
    const auto found = m_dicMaker.find(nBehaviorEnum);
    return found == m_dicMaker.end() ? nullptr : found->second();
}

engine::Owned<CCharacterBehaviorBase> CCharacterBehaviorFactory::Get(int nBehaviorEnum) {
    // Until the first Register there may be no table, which gives null.
    const auto* pMakers = engine::FindGlobal<sBehaviorMakers>();
    return pMakers ? pMakers->table.Make(nBehaviorEnum) : nullptr;
}

void CCharacterBehaviorFactory::Register(eCharacterBehaviorEnum eBehavior, Maker maker) {
    engine::Global<sBehaviorMakers>().table.Add(eBehavior, maker);
}
